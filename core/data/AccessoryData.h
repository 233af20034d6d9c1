/*
 * Holds an accessory's id, which is -1 until one is assigned.
 */
#pragma once
#include <cstdint>

namespace GamePlay {

struct AccessoryData {
    std::int32_t id = -1;
};

}  // namespace GamePlay
