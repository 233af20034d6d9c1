/*
 * Spends a short visit in the tool shop: a look, a limited number of taps on tabs or tools, then
 * the back button. Plan does the look and makes the gesture, while Next picks the button and keeps
 * the visit's count. Nothing is planned while an advertisement is pending, since Wants is checked
 * again at the start of Plan.
 */
#include "tools/bot/ToolShopDriver.h"

#include <vector>

#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/tools/ToolItem.h"
#include "progression/tools/ToolShopScreenController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {

CoreUI::ToolShopScreenController* Shop() { return GameReading::ShownPopup(&CoreUI::UIManager::toolShopScr); }

// Both the shop itself and a single row can be waiting for an advertisement, so both are asked.
// Empty slots in the list are skipped.
bool Waiting(const CoreUI::ToolShopScreenController& shop) {
    if (shop.adPending()) return true;
    for (const CoreUI::ToolItem* item : shop.items)
        if (item && item->waitingForAd()) return true;
    return false;
}

}  // namespace

bool ToolShopDriver::Wants() {
    const CoreUI::ToolShopScreenController* shop = Shop();
    return shop && !SceneView::Covered() && !Waiting(*shop);
}

Engine::Button* ToolShopDriver::Next(BotContext& context) {
    CoreUI::ToolShopScreenController* shop = Shop();
    if (!shop) return nullptr;
    // The count belongs to one shop object and starts again at zero when another appears.
    if (visit.Get() != shop->gameObject()) {
        visit = shop->gameObject();
        actions = 0;
    }
    // With a limit of 2, the first two calls choose a tab or a tool and the third can only go
    // back.
    if (actions >= ACTIONS_PER_VISIT) return SceneView::CanTap(shop->backBtn) ? shop->backBtn : nullptr;
    // Counted before a button is picked, so a call that finds nothing to tap uses up an action as
    // well and the visit still ends.
    ++actions;
    // Every other action looks at another tab first.
    if (context.Chance(0.5)) {
        Engine::Button* tabs[] = {shop->formBtn, shop->fileBtn, shop->drillBtn};
        Engine::Button* tab = tabs[context.Pick(3)];
        if (SceneView::CanTap(tab)) return tab;
    }
    std::vector<Engine::Button*> owned, unlockable;
    for (const CoreUI::ToolItem* item : shop->items) {
        // Rows that are covered or out of the window drop out here, so both lists hold only
        // tappable buttons and the picks below need no further check.
        if (!item || !SceneView::CanTap(item->myBtn)) continue;
        if (item->state() == CoreUI::ToolItem::State::Owned) owned.push_back(item->myBtn);
        if (item->state() == CoreUI::ToolItem::State::CanActive) unlockable.push_back(item->myBtn);
    }
    // With both kinds on offer, each gets about half the picks. If only unlockable tools are there
    // and the draw fails, the back button is chosen.
    if (!unlockable.empty() && context.Chance(UNLOCK_BY_AD))
        return unlockable[static_cast<std::size_t>(context.Pick(static_cast<int>(unlockable.size())))];
    if (!owned.empty()) return owned[static_cast<std::size_t>(context.Pick(static_cast<int>(owned.size())))];
    return SceneView::CanTap(shop->backBtn) ? shop->backBtn : nullptr;
}

std::optional<Gesture> ToolShopDriver::Plan(BotContext& context) {
    if (!Wants()) return std::nullopt;
    // A look at the list first, then one tap.
    CoreUI::ToolShopScreenController* shop = Shop();
    // The Wants check above has already established that the shop is there, so the pointer can be
    // used without another test.
    if (lookedAt.Get() != shop->gameObject()) {
        lookedAt = shop->gameObject();
        return Gesture().Wait(40 + context.Pick(20));
    }
    // Asked only after the look, because a call to Next can use up one of the visit's actions.
    Engine::Button* button = Next(context);
    if (!button) return std::nullopt;
    // A row out of view is not tapped; the next plan goes back instead.
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(button);
    if (!at) return Gesture().Wait(context.Pause());
    return Gesture().Tap(*at).Wait(30 + context.Pause());
}

}  // namespace Bot
