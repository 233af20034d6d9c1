/*
 * Works the stencil station in stages chosen afresh at each plan from what is shown: the stencil
 * list first, then the colour list, then a held press on the hand. The chosen stencil, the chosen
 * colour and the number of colour taps last from plan to plan until NewCustomer resets them.
 */
#include "tools/bot/StencilDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "stations/stencil/ChooseStencilColorsPopup.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station's published view, while it is shown.
std::optional<GamePlay::StationView> Station() {
    // Looked up anew on each call and empty when the sequencer, the station or its visibility is
    // lacking, so callers keep no pointer to a station that may go away.
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::StencilStation* station = sequencer ? sequencer->stencil.Get() : nullptr;
    if (!station || !station->gameObject()->activeInHierarchy()) return std::nullopt;
    return station->View();
}

GamePlay::ChooseStencilsPopup* StencilList() { return GameReading::ShownPopup(&CoreUI::UIManager::chooseStencilsPop); }

GamePlay::ChooseStencilColorsPopup* ColourList() {
    return GameReading::ShownPopup(&CoreUI::UIManager::chooseStencilColorsPop);
}

// Over the hand, below the nails: where a player puts the finger to work the brush and the peel.
constexpr Engine::Vec2 OVER_THE_HAND{540, 1150};
// The longest a press is held, 600 frames, should the station never say that it is finished with
// it.
constexpr int MAX_HOLD_FRAMES = 10 * 60;
// Frames a colour is given to bring the brush before it is tapped again.
constexpr int COLOUR_RETRY_FRAMES = 3 * 60;
}  // namespace

bool StencilDriver::Wants() {
    const std::optional<GamePlay::StationView> station = Station();
    return station && !station->done && (StencilList() || ColourList() || station->underWay);
}

std::optional<Gesture> StencilDriver::Plan(BotContext& context) {
    const std::optional<GamePlay::StationView> station = Station();
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!station || !sequencer || SceneView::Covered()) return std::nullopt;
    if (const GamePlay::ChooseStencilsPopup* list = StencilList()) {
        const CoreUI::ListView view = list->View();
        // Done is tapped only once the list itself reports the wanted stencil as chosen. Until
        // then the plans go on to tap the item below.
        if (const CoreUI::ListItemView* chosen = view.Chosen(); wanted > 0 && chosen && chosen->id == wanted) {
            const std::optional<Engine::Vec2> done = SceneView::TapPoint(view.done);
            if (!done) return std::nullopt;
            return Gesture().Wait(40 + context.Pick(30)).Tap(*done).Wait(context.Pause());
        }
        if (view.items.empty()) return std::nullopt;
        const GamePlay::CustomerRequestData& request = context.plan.request;
        // Chosen once and then kept, so that repeated plans head for the same item. The request's
        // id is passed on only when the request is for a stencil; otherwise -1 stands for none.
        if (wanted < 0)
            wanted = context.ChooseItem(ListTapper::Choices(view),
                                        request.type == GamePlay::CustomerRequestType::Stencil ? request.id : -1);
        return ListTapper::TapItem(view, wanted, context);
    }
    if (const GamePlay::ChooseStencilColorsPopup* colours = ColourList()) {
        const CoreUI::ListView view = colours->View();
        if (view.items.empty()) return std::nullopt;
        // An index, not an id, so it is drawn again if it no longer fits: with 4 colours shown, an
        // old 5 is replaced by one of 0 to 3.
        if (colourWanted < 0 || colourWanted >= static_cast<int>(view.items.size()))
            colourWanted = context.Pick(static_cast<int>(view.items.size()));
        bool tapped = false;
        std::optional<Gesture> g = ListTapper::TapItem(view.items[static_cast<std::size_t>(colourWanted)].button,
                                                       view.scroll, context, &tapped);
        // TapItem can return a gesture that does not tap yet; only a real tap is counted and
        // followed by the long wait.
        if (tapped && g) {
            ++colourTaps;
            g->Wait(COLOUR_RETRY_FRAMES);
        }
        return g;
    }
    if (!station->wantsPress) return std::nullopt;
    // Held while the brush strokes or the sheet peels; lifted when the station wants a new press.
    Gesture g;
    // The finger lands at x from 510 to 569 in reference units, then is converted to window
    // pixels.
    g.Press(
         SceneView::ReferenceToPixels({OVER_THE_HAND.x + static_cast<float>(context.Pick(60)) - 30, OVER_THE_HAND.y}))
        .Wait(3)
        .WaitUntil(
            [] {
                // Runs on later frames, so it reads the station again and captures nothing. A
                // station that has vanished or is done also ends the hold.
                const std::optional<GamePlay::StationView> s = Station();
                return !s || s->done || !s->wantsHold;
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

double StencilDriver::Progress() {
    const std::optional<GamePlay::StationView> station = Station();
    if (!station) return 0;
    // Each colour tap adds 16, so three taps add 48 and the value rises even while the station's
    // own progress stands still.
    return station->progress + colourTaps * 16;
}

}  // namespace Bot
