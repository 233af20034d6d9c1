#pragma once
#include "stations/polish/PowderUIController.h"

namespace GamePlay {

// The stencil station's polish bottle on the gameplay screen: the jar's slide, further and eased.
class PowderPolishUIController : public PowderUIController {
public:
    PowderPolishUIController() { hidePos = {-680, 0}; }

protected:
    float SlideSeconds() const override { return 0.75f; }
    bool EasesOutQuad() const override { return true; }
};

}  // namespace GamePlay
