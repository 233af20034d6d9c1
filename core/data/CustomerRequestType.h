#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>

namespace GamePlay {

// What a customer asks for; the request's id names an item of that catalogue.
enum class CustomerRequestType : std::int32_t {
    None = 0,
    Shape = 1,      // a NailDataSO id, 1..Catalogue::NAIL_SHAPES
    Color = 2,      // a normal powder, 1..Catalogue::NORMAL_POWDERS (a glow colour never satisfies it)
    Stencil = 3,    // 1..Catalogue::STENCILS
    Accessory = 4,  // 1..Catalogue::ACCESSORIES
    Marble = 5,     // a MarbleDataSO id, 1..Catalogue::MARBLES
};

inline constexpr std::array<CustomerRequestType, 6> ALL_CUSTOMER_REQUEST_TYPES = {
    CustomerRequestType::None,    CustomerRequestType::Shape,     CustomerRequestType::Color,
    CustomerRequestType::Stencil, CustomerRequestType::Accessory, CustomerRequestType::Marble,
};

// "Accessory"; null for a value outside the enumeration, which the stream output shows as its number.
// So logs and test failures name the kind instead of showing its bytes.
const char* NameOf(CustomerRequestType type);
std::ostream& operator<<(std::ostream& out, CustomerRequestType type);

}  // namespace GamePlay
