#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace GamePlay {

struct MarbleData {
    std::int32_t id = -1;
    // The colours applied, in the order the player drops them (one per rim).
    std::vector<Engine::Color> colors;
};

}  // namespace GamePlay
