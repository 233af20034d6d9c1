/*
 * Plays the marble station by looking at what is shown each time a plan is asked for: the pattern
 * popup comes first, then the colour popup, then the long press that runs the dip. Station, popups
 * and sequencer are read afresh on each call. The driver itself remembers just the pattern and
 * colour it has settled on, so that several swipes in a row head for the same item.
 */
#include "tools/bot/MarbleDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"
#include "stations/marble/ChooseMarblePopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station's published view, while it is shown.
std::optional<GamePlay::StationView> Station() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::MarbleStation* station = sequencer ? sequencer->marble.Get() : nullptr;
    if (!station || !station->gameObject()->activeInHierarchy()) return std::nullopt;
    return station->View();
}

GamePlay::ChooseMarblePopup* Patterns() { return GameReading::ShownPopup(&CoreUI::UIManager::chooseMarblePop); }

GamePlay::ChooseMarbleColorsPopup* Colours() {
    return GameReading::ShownPopup(&CoreUI::UIManager::chooseMarbleColorsPop);
}

// A missing sequencer counts as finished, so the driver stands back and a hold in progress ends.
bool Finished() {
    const GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    return !sequencer || sequencer->state() == GamePlay::GamePlayState::Finished;
}

// Upper bound for the hold: 600 frames, after which the finger is lifted even if the station is
// still under way.
constexpr int MAX_HOLD_FRAMES = 10 * 60;
}  // namespace

// An open popup is enough, even when the station does not report itself under way.
bool MarbleDriver::Wants() {
    const std::optional<GamePlay::StationView> station = Station();
    if (!station || Finished()) return false;
    return Patterns() || Colours() || station->underWay;
}

std::optional<Gesture> MarbleDriver::Plan(BotContext& context) {
    const std::optional<GamePlay::StationView> station = Station();
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!station || !sequencer || SceneView::Covered()) return std::nullopt;
    if (const GamePlay::ChooseMarblePopup* patterns = Patterns()) {
        const CoreUI::ListView view = patterns->View();
        if (view.items.empty()) return std::nullopt;
        const GamePlay::CustomerRequestData& request = context.plan.request;
        // Drawn once per customer, as NewCustomer puts it back to -1. A request of another type
        // passes -1, meaning no particular pattern is asked for.
        if (wanted < 0)
            wanted = context.ChooseItem(ListTapper::Choices(view),
                                        request.type == GamePlay::CustomerRequestType::Marble ? request.id : -1);
        return ListTapper::TapItem(view, wanted, context);
    }
    if (const GamePlay::ChooseMarbleColorsPopup* colours = Colours()) {
        const CoreUI::ListView view = colours->View();
        if (view.Chosen()) {
            // A colour tried on this ring: dropped with Done.
            const std::optional<Engine::Vec2> done = SceneView::TapPoint(view.done);
            if (!done) return std::nullopt;
            return Gesture().Wait(20 + context.Pick(20)).Tap(*done).Wait(context.Pause());
        }
        if (view.items.empty()) return std::nullopt;
        // An index kept from an earlier plan may no longer fit: 7 is drawn again once only 5
        // colours are shown.
        if (colourWanted < 0 || colourWanted >= static_cast<int>(view.items.size()))
            colourWanted = context.Pick(static_cast<int>(view.items.size()));
        bool tapped = false;
        std::optional<Gesture> g = ListTapper::TapItem(view.items[static_cast<std::size_t>(colourWanted)].button,
                                                       view.scroll, context, &tapped);
        // Forgotten only when the tap itself is planned, so the next ring gets a new draw. After a
        // swipe it must stay, or the next plan could head for another colour.
        if (tapped) colourWanted = -1;
        return g;
    }
    // The dip runs while the finger is down, once its gate is up: the hand first moves over the bowl,
    // and a finger already down then is not the press the gate waits for.
    if (!station->wantsPress) return std::nullopt;
    // The press lands at x 500 to 579 and y 960 in reference units.
    Gesture g;
    g.Press(SceneView::ReferenceToPixels({540.0f + static_cast<float>(context.Pick(80)) - 40.0f, 960}))
        .Wait(5)
        .WaitUntil(
            [] {
                // Read again at every check, because the `station` copied when planning would go
                // on showing its old state.
                const std::optional<GamePlay::StationView> s = Station();
                return !s || Finished() || !s->underWay;
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

// A hidden station reports 0.
double MarbleDriver::Progress() {
    const std::optional<GamePlay::StationView> station = Station();
    return station ? station->progress : 0;
}

}  // namespace Bot
