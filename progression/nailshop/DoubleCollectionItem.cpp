#include "progression/nailshop/DoubleCollectionItem.h"

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/object/GameObject.h"
#include "progression/nailshop/CollectionItem.h"
#include "progression/nailshop/CollectionScroller.h"

namespace CoreUI {

bool DoubleCollectionItem::Fill(CollectionItem* item, int design) {
    if (!item) return false;
    CollectionScroller* list = owner.Get();
    if (design <= 0 || design > savedDesigns || (list && list->IsGone(design))) {
        item->gameObject()->SetActive(false);
        return false;
    }
    if (item->Init(design)) return true;
    if (list) list->MarkGone(design);
    return false;
}

void DoubleCollectionItem::SetData(int id) {
    const CollectionScroller* list = owner.Get();
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    savedDesigns = list ? list->savedCount() : (db ? db->GetAmountSavedImage() : 0);
    leftDesign = static_cast<int>(2LL * id - savedDesigns % 2);  // the doubling alone can pass the largest int
    rightDesign = leftDesign - 1;
    const bool left = Fill(leftItem, leftDesign);
    const bool right = Fill(rightItem, rightDesign);
    gameObject()->SetActive(left || right);
    // A row whose thumbnails are both gone is taken out of the list, so it leaves no gap.
    if (!left && !right)
        if (CollectionScroller* scroller = owner.Get()) scroller->RowEmptied();
    GameController::ReleaseMemory();
}

}  // namespace CoreUI
