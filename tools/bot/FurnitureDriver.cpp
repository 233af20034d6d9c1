/*
 * Plays a shop visit as a series of single taps, reading the shop's view anew for each. A call
 * first settles the purchase left from the last tap, then checks whether this is a new visit, then
 * picks an upgrade or, with none to take, the exit. `pending` carries a coin purchase from its tap
 * to the next call that finds the shop, while the tap count and the advertisement decision last
 * one visit.
 */
#include "tools/bot/FurnitureDriver.h"

#include <string>

#include "core/database/DataBaseManager.h"
#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
using CoreUI::FurnitureUpgradeType;

std::optional<CoreUI::ScreenView> Shop() { return CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::FurnitureShopScreen); }

struct Track {
    FurnitureUpgradeType type;
    const char* name;    // as the shop's figures name it
    const char* button;  // as the shop's buttons name it
};
// The wall has to stay first: the tutorial branch of Plan takes entry 0.
constexpr Track TRACKS[] = {{FurnitureUpgradeType::Wall, "wall", "Upgrades/WallItem"},
                            {FurnitureUpgradeType::Floor, "floor", "Upgrades/FloorItem"},
                            {FurnitureUpgradeType::Interior, "interior", "Upgrades/InteriorItem"}};

// A figure the shop does not publish reads as -1, which fails every "== 1" test in Plan.
int Figure(const CoreUI::ScreenView& view, const Track& track, const char* what) {
    return view.Figure(std::string(track.name) + " " + what).value_or(-1);
}

Engine::Button* Tappable(const CoreUI::ScreenView& view, const char* name) {
    const CoreUI::ButtonView* button = view.FindButton(name);
    return button && SceneView::CanTap(button->button) ? button->button : nullptr;
}
}  // namespace

bool FurnitureDriver::Wants() {
    const std::optional<CoreUI::ScreenView> shop = Shop();
    return shop && shop->phase != "leaving" && !SceneView::Covered();
}

// Compares the stored level with the one shown before the tap: 2 risen to 3 adds the price, still
// 2 adds nothing. The note is dropped either way, so a purchase counts once at most.
void FurnitureDriver::Settle(BotContext& context) {
    if (!pending) return;
    const DataCore::DataBaseManager* store = DataCore::DataBaseManager::Instance();
    if (store && store->GetFurnitureLevel(pending->type) > pending->fromLevel) context.spent += pending->price;
    pending.reset();
}

std::optional<Gesture> FurnitureDriver::Plan(BotContext& context) {
    const std::optional<CoreUI::ScreenView> shop = Shop();
    if (!shop) return std::nullopt;
    // Comes before the visit check, so a purchase noted in the last visit is still counted when
    // the shop next opens.
    Settle(context);
    // Each opening of the shop has a back button of its own, which tells one visit from the next.
    const CoreUI::ButtonView* back = shop->FindButton("BackButton");
    Engine::GameObject* shown = back && back->button ? back->button->gameObject() : nullptr;
    if (visit.Get() != shown) {
        visit = shown;
        adDecided = false;
        taps = 0;
        // A look at the room first.
        return Gesture().Wait(40 + context.Pick(20));
    }
    if (shop->phase == "waiting for an advertisement") return Gesture().Wait(10);

    const Track* choice = nullptr;
    if (shop->phase == "guiding to the wall") {
        // Under the tutorial's dark cover only the guided wall takes a tap.
        if (!Tappable(*shop, TRACKS[0].button)) return Gesture().Wait(10);
        // The guided tap is not held back by MAX_TAPS, though it adds to the count.
        choice = &TRACKS[0];
    } else if (taps < MAX_TAPS) {
        // The cheapest level the coins cover (a free one costs nothing), else maybe one for an
        // advertisement.
        for (const Track& track : TRACKS) {
            if (!Tappable(*shop, track.button)) continue;
            if (Figure(*shop, track, "free") != 1 && Figure(*shop, track, "coins") != 1) continue;
            // Strictly less, so equal prices keep the earlier track: 300, 200 and 200 choose the
            // floor.
            if (!choice || Figure(*shop, track, "cost") < Figure(*shop, *choice, "cost")) choice = &track;
        }
        if (!choice && !adDecided) {
            // Set whatever the draw says. Drawing again on each call would push the chance for a
            // visit well above WATCH_FOR_UPGRADE.
            adDecided = true;
            takeAnAd = context.Chance(WATCH_FOR_UPGRADE);
            if (takeAnAd)
                for (const Track& track : TRACKS)
                    if (!choice && Tappable(*shop, track.button) && Figure(*shop, track, "ads") == 1) choice = &track;
        }
    }
    if (choice) {
        const std::optional<Engine::Vec2> at = SceneView::TapPoint(Tappable(*shop, choice->button));
        if (!at) return std::nullopt;
        // Counted whether or not the tap buys anything, so a button that never responds uses up
        // the limit and the visit goes on to the exit.
        ++taps;
        // Level and price are noted before the tap, while the view still shows them as they stood.
        // Without the coins figure nothing is noted, so nothing is added to the coins spent.
        if (Figure(*shop, *choice, "coins") == 1)
            pending = Purchase{choice->type, Figure(*shop, *choice, "level"), Figure(*shop, *choice, "cost")};
        return Gesture().Tap(*at).Wait(context.Pause());
    }
    Engine::Button* exit = Tappable(*shop, "NewDayButton");
    if (!exit) exit = Tappable(*shop, "BackButton");
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(exit);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
