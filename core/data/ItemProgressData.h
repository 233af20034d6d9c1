#pragma once
#include "core/data/CustomerRequestType.h"
#include "core/data/ImagePath.h"

namespace GamePlay {

// How far the player is towards the next unlock shown on the home screen.
struct ItemProgressData {
    float value = -1;  // 0..1; -1 until it is set
    // Icon of that next unlock. Held as a path until the engine's sprites exist; empty = none.
    ImagePath icon;
    CustomerRequestType type = CustomerRequestType::None;  // Shape or Color once set
};

}  // namespace GamePlay
