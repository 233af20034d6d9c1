#pragma once
#include <memory>

#include "engine/gfx/Texture.h"

namespace Engine {

// Small pictures the effects make for themselves. Kept in the texture cache, so they are made again
// after the window was reopened; null while Graphics is closed.
class FxTextures {
public:
    // A white disc with a soft edge: the default particle.
    static std::shared_ptr<Texture> SoftDot();
    // A white disc with a hard edge: the default brush of the pixel facilities.
    static std::shared_ptr<Texture> HardDot();
};

}  // namespace Engine
