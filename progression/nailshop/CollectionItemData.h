#pragma once

namespace CoreUI {

// One row of the design collection: its number counted from the oldest row, 1-based. The row's two
// designs follow from it and the saved count (DoubleCollectionItem::SetData).
struct CollectionItemData {
    int id = 0;
    explicit CollectionItemData(int _id) : id(_id) {}
};

}  // namespace CoreUI
