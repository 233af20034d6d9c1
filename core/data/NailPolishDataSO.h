#pragma once
#include "engine/base/Math.h"

namespace GamePlay {

// Per nail shape, at "NailPolishDataSO/" + shape id: where the form slides off the finished nails.
struct NailPolishDataSO {
    Engine::Vec2 endFormPos;
};

}  // namespace GamePlay
