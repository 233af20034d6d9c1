#pragma once
#include "core/ui/ListPopup.h"

namespace GamePlay {

// The list of stencils that slides up under the hand. Each tap lays that sheet on at once; Done goes
// on to the colour, or, with no stencil tried, ends the customer's gameplay without one. A special
// stencil is behind a rewarded advertisement for a customer who is not a VIP.
class ChooseStencilsPopup : public CoreUI::ListPopup {
public:
    ChooseStencilsPopup();
};

}  // namespace GamePlay
