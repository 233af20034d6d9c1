#include "tools/bot/FurnitureDriver.h"

#include "core/database/DataBaseManager.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "progression/furniture/FurnitureUpgradeItem.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
CoreUI::FurnitureShopScreenController* Shop() {
    return GameReading::ShownPopup(&CoreUI::UIManager::furnitureShopScr);
}

bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

bool Tappable(const CoreUI::FurnitureUpgradeItem* item) { return item && SceneView::CanTap(item->myBtn); }
}  // namespace

bool FurnitureDriver::Wants() {
    const CoreUI::FurnitureShopScreenController* shop = Shop();
    return shop && !shop->isLeaving() && !SceneView::Covered();
}

void FurnitureDriver::Settle(BotContext& context) {
    if (!pending) return;
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    if (store && store->GetFurnitureLevel(pending->type) > pending->fromLevel) context.spent += pending->price;
    pending.reset();
}

std::optional<Gesture> FurnitureDriver::Plan(BotContext& context) {
    CoreUI::FurnitureShopScreenController* shop = Shop();
    if (!shop) return std::nullopt;
    Settle(context);
    if (visit.Get() != shop->gameObject()) {
        visit = shop->gameObject();
        adDecided = false;
        taps = 0;
        // A look at the room first.
        return Gesture().Wait(40 + context.Pick(20));
    }
    for (const CoreUI::FurnitureUpgradeItem* item : {shop->interiorItem, shop->wallItem, shop->floorItem})
        if (item && item->waitingForAdvertisement()) return Gesture().Wait(10);

    CoreUI::FurnitureUpgradeItem* choice = nullptr;
    if (shop->IsGuideShowing()) {
        // Under the tutorial's dark cover only the guided wall takes a tap.
        if (!Tappable(shop->wallItem)) return Gesture().Wait(10);
        choice = shop->wallItem;
    } else if (taps < MAX_TAPS) {
        // The cheapest level the coins cover (a free one costs nothing), else maybe one for an
        // advertisement.
        for (CoreUI::FurnitureUpgradeItem* item : {shop->wallItem, shop->floorItem, shop->interiorItem}) {
            if (!Tappable(item) || !(Shown(item->freeGO) || Shown(item->coinGO))) continue;
            if (!choice || item->cost < choice->cost) choice = item;
        }
        if (!choice && !adDecided) {
            adDecided = true;
            takeAnAd = context.Chance(WATCH_FOR_UPGRADE);
            if (takeAnAd)
                for (CoreUI::FurnitureUpgradeItem* item : {shop->interiorItem, shop->floorItem, shop->wallItem})
                    if (!choice && Tappable(item) && Shown(item->adsGO)) choice = item;
        }
    }
    if (choice) {
        const std::optional<Engine::Vec2> at = SceneView::TapPoint(choice->myBtn);
        if (!at) return std::nullopt;
        ++taps;
        if (Shown(choice->coinGO)) pending = Purchase{choice->myType, choice->currentId, choice->cost};
        return Gesture().Tap(*at).Wait(context.Pause());
    }
    Engine::Button* exit = SceneView::CanTap(shop->newdayBtn) ? shop->newdayBtn : shop->backBtn;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(exit);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
