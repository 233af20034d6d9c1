#pragma once
#include "core/ui/ColorListItem.h"

namespace GamePlay {

// One polish colour of the stencil's colour popup.
class StencilColorItem : public CoreUI::ColorListItem {};

}  // namespace GamePlay
