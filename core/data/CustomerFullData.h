#pragma once
#include <memory>

#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestData.h"

namespace GamePlay {

// A customer of the day with her request. A fresh one asks for nothing, never for an absent request.
struct CustomerFullData {
    std::shared_ptr<const CustomerDataSO> so;
    CustomerRequestData request{CustomerRequestType::None, -1};
};

}  // namespace GamePlay
