#pragma once
#include "core/ui/ListPopup.h"

namespace GamePlay {

// The polish colours for the chosen stencil. A special stencil takes one colour only, offered alone
// in that colour's own slot; a tap on a colour puts the popup away.
class ChooseStencilColorsPopup : public CoreUI::ListPopup {
public:
    ChooseStencilColorsPopup();

    // The one colour a special stencil may take, or 0 for any.
    static int OnlyColorOf(int stencilId);
};

}  // namespace GamePlay
