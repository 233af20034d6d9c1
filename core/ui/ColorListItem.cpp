/*
 * Ties a list item to the colour asset of its id.
 */
#include "core/ui/ColorListItem.h"

#include "core/data/ColorDataSO.h"

namespace CoreUI {

// Reads myId, which ItemList::Fill sets just before it calls the definition's fill.
void ColorListItem::LoadColor(GamePlay::ColorFamily family, const std::string& iconPath) {
    myData = GamePlay::DataAssets::LoadColorDataSO(family, myId);
    LoadIconStreaming(iconPath);
}

std::shared_ptr<const GamePlay::ColorDataSO> ColorListItem::DataOf(const ListItem& item) {
    const auto* colour = dynamic_cast<const ColorListItem*>(&item);
    return colour ? colour->myData : nullptr;
}

}  // namespace CoreUI
