#pragma once
#include "core/ui/ColorListItem.h"

namespace GamePlay {

// One polish colour of the marble colour list: a tap only previews it in the dropper.
class MarbleColorItem : public CoreUI::ColorListItem {};

}  // namespace GamePlay
