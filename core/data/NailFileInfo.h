#pragma once
#include "engine/base/Math.h"

namespace GamePlay {

// One filing stroke: the file works back and forth between beginPos and endPos at this angle.
struct NailFileInfo {
    float angle = 0;  // degrees about the axis out of the screen
    Engine::Vec3 beginPos;
    Engine::Vec3 endPos;
};

}  // namespace GamePlay
