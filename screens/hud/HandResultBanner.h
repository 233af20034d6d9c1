#pragma once
#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
}

namespace CoreUI {

// What the gameplay screen asks of the banner and button of the hand result, which sit on it but
// are built above it.
class HandResultBanner : public Engine::Behaviour {
public:
    virtual void Show() = 0;
    // Gone, with the button dead: a new customer's screen starts without it.
    virtual void Hide() = 0;
    // The ribbon's button to the grading screen, for the gameplay screen's view; null without one.
    virtual Engine::Button* nextButton() const { return nullptr; }
};

}  // namespace CoreUI
