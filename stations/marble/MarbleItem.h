#pragma once
#include "core/ui/ListItem.h"

namespace GamePlay {

// One marble pattern in the pattern list, shown by the pattern's icon.
class MarbleItem : public CoreUI::ListItem {};

}  // namespace GamePlay
