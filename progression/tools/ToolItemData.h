#pragma once
#include "progression/tools/ToolItemType.h"

namespace CoreUI {

// A tool (its 1-based number) or, for Coin, an amount of coins.
struct ToolItemData {
    ToolItemType type = ToolItemType::None;
    int id = 0;

    ToolItemData() = default;
    ToolItemData(ToolItemType _type, int _id) : type(_type), id(_id) {}
    bool operator==(const ToolItemData&) const = default;
};

}  // namespace CoreUI
