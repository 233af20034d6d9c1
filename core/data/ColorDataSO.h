#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace GamePlay {

// One colour of one family (normal powder, glow powder, stencil-and-paint, marble). Ids repeat
// across families, so a colour is known by family and id together.
struct ColorDataSO {
    std::int32_t id = -1;
    Engine::Color color;
    bool isSingleColor = false;  // authored; the game does not read it
    bool isGlowColor = false;    // true for the glow powders only
    std::int32_t dayUnlock = 0;
};

}  // namespace GamePlay
