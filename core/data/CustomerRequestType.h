#pragma once
#include <array>
#include <cstdint>

namespace GamePlay {

// What a customer asks for; the request's id names an item of that catalogue.
enum class CustomerRequestType : std::int32_t {
    None = 0,
    Shape = 1,      // NailDataSO id 1..7
    Color = 2,      // normal powder colour 1..13 (a glow colour never satisfies it)
    Stencil = 3,    // 1..25
    Accessory = 4,  // 1..17
    Marble = 5,     // MarbleDataSO id 1..10
};

inline constexpr std::array<CustomerRequestType, 6> ALL_CUSTOMER_REQUEST_TYPES = {
    CustomerRequestType::None,    CustomerRequestType::Shape,     CustomerRequestType::Color,
    CustomerRequestType::Stencil, CustomerRequestType::Accessory, CustomerRequestType::Marble,
};

}  // namespace GamePlay
