#pragma once
#include "core/ui/ListPopup.h"

namespace GamePlay {

// The list of accessories that slides up under the hand. Trying one sends it beside the hand;
// Done shows once one has been tried and confirms it.
class ChooseAccessoriesPopup : public CoreUI::ListPopup {
public:
    ChooseAccessoriesPopup();
};

}  // namespace GamePlay
