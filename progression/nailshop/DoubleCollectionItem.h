#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace CoreUI {

class CollectionItem;
class CollectionScroller;

// A row of the collection: two saved designs side by side, the newer on the left.
class DoubleCollectionItem : public Engine::Behaviour {
public:
    CollectionItem* leftItem = nullptr;
    CollectionItem* rightItem = nullptr;
    // The list that made the row; it tells the row the saved count and hears of thumbnails gone.
    Engine::Ref<CollectionScroller> owner;

    // Fills the row of record `id` (CollectionItemData::id, 1 for the oldest row): with n designs
    // saved, design 2 x id - (n mod 2) on the left and the one before it on the right, each only
    // when it exists. The row is shown when one of them is.
    void SetData(int id);
    int leftId() const { return leftDesign; }
    int rightId() const { return rightDesign; }

private:
    bool Fill(CollectionItem* item, int design);
    int savedDesigns = 0;
    int leftDesign = 0;
    int rightDesign = 0;
};

}  // namespace CoreUI
