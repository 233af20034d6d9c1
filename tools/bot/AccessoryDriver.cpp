/*
 * Plays the accessory step by pointer gestures, reading the station and its popup afresh on each
 * call. One customer takes several plans: tap the wanted item, tap Done once the list shows it
 * chosen, then press on the hand until the station reports done. Only the wanted id is carried
 * between plans, and NewCustomer resets it to -1.
 */
#include "tools/bot/AccessoryDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "stations/accessory/ChooseAccessoriesPopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station's published view, while it is shown.
std::optional<GamePlay::StationView> Station() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::AccessoryStation* station = sequencer ? sequencer->accessory.Get() : nullptr;
    if (!station || !station->gameObject()->activeInHierarchy()) return std::nullopt;
    return station->View();
}

GamePlay::ChooseAccessoriesPopup* Popup() { return GameReading::ShownPopup(&CoreUI::UIManager::chooseAccessoriesPop); }

constexpr int MAX_HOLD_FRAMES = 10 * 60;
}  // namespace

bool AccessoryDriver::Wants() {
    const std::optional<GamePlay::StationView> station = Station();
    // With the popup closed and nothing under way, the turn passes to the drivers after this one.
    return station && !station->done && (Popup() || station->underWay);
}

std::optional<Gesture> AccessoryDriver::Plan(BotContext& context) {
    const std::optional<GamePlay::StationView> station = Station();
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    // An empty plan is no failure: PlayNext asks again on the next frame.
    if (!station || !sequencer || SceneView::Covered()) return std::nullopt;
    if (const GamePlay::ChooseAccessoriesPopup* popup = Popup()) {
        const CoreUI::ListView view = popup->View();
        if (const CoreUI::ListItemView* chosen = view.Chosen(); wanted > 0 && chosen && chosen->id == wanted) {
            const std::optional<Engine::Vec2> done = SceneView::TapPoint(view.done);
            if (!done) return std::nullopt;
            // A look at the accessory beside the hand first.
            return Gesture().Wait(50 + context.Pick(30)).Tap(*done).Wait(context.Pause());
        }
        if (view.items.empty()) return std::nullopt;
        const GamePlay::CustomerRequestData& request = context.plan.request;
        // Picked once per customer, so later plans aim at the same item; -1 is passed when the
        // request is of another type.
        if (wanted < 0)
            wanted = context.ChooseItem(ListTapper::Choices(view),
                                        request.type == GamePlay::CustomerRequestType::Accessory ? request.id : -1);
        return ListTapper::TapItem(view, wanted, context);
    }
    // The finger anywhere on the hand carries the accessory to the nail while it is held.
    Gesture g;
    g.Press(SceneView::ReferenceToPixels({540, 1100}))
        .WaitUntil(
            [] {
                // Looked up again on each check, as the station can vanish mid-hold; that also
                // ends the wait, so the finger lifts.
                const std::optional<GamePlay::StationView> s = Station();
                return !s || s->done;
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

}  // namespace Bot
