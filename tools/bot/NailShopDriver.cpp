#include "tools/bot/NailShopDriver.h"

#include "core/ui/UIManager.h"
#include "engine/fx/RecyclingList.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/nailshop/CollectionItem.h"
#include "progression/nailshop/CollectionScroller.h"
#include "progression/nailshop/DoubleCollectionItem.h"
#include "progression/nailshop/NailShopItem.h"
#include "progression/nailshop/NailShopScreenController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
using Shop = CoreUI::NailShopScreenController;

Shop* Screen() {
    CoreUI::UIManager* ui = GameReading::UI();
    Shop* shop = ui ? ui->nailShopScr.Get() : nullptr;
    return shop && shop->gameObject()->activeInHierarchy() ? shop : nullptr;
}

// A save button of a design in sight, nearest the top.
Engine::Button* SaveButtonInSight(const Shop& shop) {
    const CoreUI::CollectionScroller* collection = shop.collectionScroll;
    const Engine::RecyclingList* list = collection ? collection->scroller : nullptr;
    if (!list) return nullptr;
    for (int index : list->VisibleIndices()) {
        const Engine::GameObject* view = list->CellView(index);
        const auto* row = view ? view->GetComponent<CoreUI::DoubleCollectionItem>() : nullptr;
        if (!row) continue;
        for (const CoreUI::CollectionItem* item : {row->leftItem, row->rightItem})
            if (item && item->saveBtn && SceneView::CanTap(item->saveBtn)) return item->saveBtn;
    }
    return nullptr;
}

bool GridLoaded(const Shop& shop) {
    int shown = 0;
    for (const CoreUI::NailShopItem* cell : shop.nailItems) {
        if (!cell || !cell->gameObject()->activeSelf()) continue;
        ++shown;
        if (!cell->loaded()) return false;
    }
    return shown > 0;
}
}  // namespace

bool NailShopDriver::Wants() {
    const Shop* shop = Screen();
    return shop && !SceneView::Covered() && SceneView::CanTap(shop->backBtn);
}

std::optional<Gesture> NailShopDriver::Swipe(const Shop& shop, bool collection) {
    const Engine::ScrollRect* scroll = collection ? (shop.collectionScroll && shop.collectionScroll->scroller
                                                         ? shop.collectionScroll->scroller->scrollRect()
                                                         : nullptr)
                                                  : shop.nailScroll;
    const std::optional<Engine::Rect> area = scroll ? SceneView::ScreenRect(scroll->viewport()) : std::nullopt;
    if (!area) return std::nullopt;
    // Up the middle of the list, from its lower quarter to its upper: the list moves on by a screen.
    const float x = area->x + area->width / 2;
    return Gesture()
        .Press({x, area->y + area->height * 0.25f})
        .MoveTo({x, area->y + area->height * 0.75f}, 18)
        .Release()
        .Wait(40);
}

std::optional<Gesture> NailShopDriver::Plan(BotContext& context) {
    Shop* shop = Screen();
    if (!shop) return std::nullopt;
    if (visiting.Get() != shop) {
        visiting = shop;
        at = Step::Look;
        swipesLeft = 1 + context.Pick(3);
    }
    step += 1;
    auto tap = [&](const Engine::Button* button, int wait) -> std::optional<Gesture> {
        const std::optional<Engine::Vec2> point = SceneView::TapPoint(button);
        if (!point) return std::nullopt;
        return Gesture().Tap(*point).Wait(wait);
    };
    switch (at) {
        case Step::Look:
            at = Step::Swipe;
            return Gesture().Wait(40 + context.Pick(20));
        case Step::Swipe: {
            const Engine::RecyclingList* list = shop->collectionScroll ? shop->collectionScroll->scroller : nullptr;
            // Only a list longer than its window scrolls.
            if (swipesLeft-- > 0 && list && list->numberOfCells() > 2)
                if (std::optional<Gesture> swipe = Swipe(*shop, true)) return swipe;
            at = context.Chance(EXPORT_A_DESIGN) || context.exported == 0 ? Step::Export : Step::Shapes;
            return Gesture().Wait(context.Pause());
        }
        case Step::Export: {
            at = Step::Shapes;
            Engine::Button* save = SaveButtonInSight(*shop);
            if (!save) return Gesture().Wait(context.Pause());
            const Engine::Text* notice = shop->notiTxt;
            Gesture gesture = *tap(save, 1);
            // The notice says whether the picture was written; count only what was.
            BotContext* counted = &context;
            gesture.WaitUntil(
                [counted, notice] {
                    if (notice && notice->gameObject()->activeInHierarchy() &&
                        notice->text() == CoreUI::CollectionItem::SAVED_NOTICE) {
                        ++counted->exported;
                        return true;
                    }
                    return notice && notice->gameObject()->activeInHierarchy();
                },
                30);
            return gesture.Wait(50);
        }
        case Step::Shapes:
            at = Step::Colours;
            if (auto gesture = tap(shop->shapeBtn, 1)) {
                const Engine::Ref<Shop> watched(shop);
                return gesture->WaitUntil([watched] { return watched.Get() && GridLoaded(*watched.Get()); }, 120).Wait(40);
            }
            return std::nullopt;
        case Step::Colours:
            at = Step::Back;
            if (auto gesture = tap(shop->powderBtn, 1)) {
                const Engine::Ref<Shop> watched(shop);
                gesture->WaitUntil([watched] { return watched.Get() && GridLoaded(*watched.Get()); }, 120).Wait(30);
                return gesture;
            }
            return std::nullopt;
        case Step::Back:
            at = Step::Done;
            return tap(shop->backBtn, context.Pause());
        case Step::Done: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace Bot
