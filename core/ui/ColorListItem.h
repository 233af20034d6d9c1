#pragma once
#include <memory>
#include <string>

#include "core/data/DataAssets.h"
#include "core/ui/ListItem.h"

namespace GamePlay {
struct ColorDataSO;
}

namespace CoreUI {

// A list item that stands for one colour asset: the stencil, paint and marble swatches and the
// powders. `myData` is empty when the asset is missing, and a tap then has nothing to hand on.
class ColorListItem : public ListItem {
public:
    std::shared_ptr<const GamePlay::ColorDataSO> myData;

    // The asset of `myId` in that family, and its swatch from the streaming-assets store.
    void LoadColor(GamePlay::ColorFamily family, const std::string& iconPath);

    // The colour asset of a list's item, empty when it has none or is no colour item.
    static std::shared_ptr<const GamePlay::ColorDataSO> DataOf(const ListItem& item);
};

}  // namespace CoreUI
