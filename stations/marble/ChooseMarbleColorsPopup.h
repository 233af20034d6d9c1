#pragma once
#include "core/ui/ListPopup.h"
#include "engine/base/Math.h"

namespace GamePlay {

// The colours for one ring. It opens once per ring; taps preview a colour in the dropper, and Done
// (shown after the first tap) drops the colour last tapped.
class ChooseMarbleColorsPopup : public CoreUI::ListPopup {
public:
    Engine::Color tryColor;

    ChooseMarbleColorsPopup();
    void OnTryColor(Engine::Color color);

private:
    // The colour last tapped on this ring, for the view; -1 before the first tap.
    int triedId = -1;
};

}  // namespace GamePlay
