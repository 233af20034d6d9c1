#pragma once
#include "core/ui/ListItem.h"

namespace GamePlay {

// One stencil in the popup's list: its icon from "Stencils/<id>/Icon.png", and the advertisement
// marker on a special stencil.
class StencilItem : public CoreUI::ListItem {};

}  // namespace GamePlay
