#pragma once
#include "core/ui/ListPopup.h"

namespace GamePlay {

// The marble patterns, sliding up under the bowl; a tap on one chooses it at once.
class ChooseMarblePopup : public CoreUI::ListPopup {
public:
    ChooseMarblePopup();
};

}  // namespace GamePlay
