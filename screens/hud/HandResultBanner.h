#pragma once
#include "engine/object/Behaviour.h"

namespace CoreUI {

// What the gameplay screen asks of the banner and button of the hand result, which sit on it but
// are built above it.
class HandResultBanner : public Engine::Behaviour {
public:
    virtual void Show() = 0;
    // Gone, with the button dead: a new customer's screen starts without it.
    virtual void Hide() = 0;
};

}  // namespace CoreUI
