#pragma once
#include "core/ui/ListPopup.h"

namespace GamePlay {

// The marker colours under the hand. It stays open while the player paints, so the colour can change
// at any time; Done shows once a coloured stroke has begun (the station shows it).
class ChoosePaintColorsPopup : public CoreUI::ListPopup {
public:
    ChoosePaintColorsPopup();

private:
    // The marker colour last tapped, for the view; -1 before the first tap.
    int chosenId = -1;
};

}  // namespace GamePlay
