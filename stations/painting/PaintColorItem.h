#pragma once
#include "core/ui/ColorListItem.h"

namespace GamePlay {

// One marker colour of the painting popup; the palette is the stencils' one.
class PaintColorItem : public CoreUI::ColorListItem {};

}  // namespace GamePlay
