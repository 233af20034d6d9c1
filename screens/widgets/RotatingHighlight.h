#pragma once
#include "engine/object/Behaviour.h"

namespace CoreUI {

// Turns a glow steadily: `speed` degrees every physics step, clockwise for a positive speed, so the
// turn keeps pace with game time and stops with it.
class RotatingHighlight : public Engine::Behaviour {
public:
    float speed = 0;
    bool isRotating = true;

protected:
    void FixedUpdate() override;
};

}  // namespace CoreUI
