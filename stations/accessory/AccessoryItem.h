#pragma once
#include "core/ui/ListItem.h"

namespace GamePlay {

// One accessory in the popup's list: its icon from "Accessories/<id>/Icon".
class AccessoryItem : public CoreUI::ListItem {};

}  // namespace GamePlay
