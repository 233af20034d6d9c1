#pragma once
#include <cstdint>

#include "core/data/CustomerRequestType.h"

namespace GamePlay {

// A customer's request. It is replaced as a whole, never edited in place.
struct CustomerRequestData {
    CustomerRequestType type = CustomerRequestType::None;
    std::int32_t id = 0;  // every creator sets it; -1 when there is none
};

// Whatever the type, an id of 0 or below asks for nothing in particular.
constexpr bool AsksForParticularItem(const CustomerRequestData& request) { return request.id > 0; }

// "Accessory 4", for logs and test failures.
std::ostream& operator<<(std::ostream& out, const CustomerRequestData& request);

}  // namespace GamePlay
