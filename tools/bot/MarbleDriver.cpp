#include "tools/bot/MarbleDriver.h"

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"
#include "stations/marble/ChooseMarblePopup.h"
#include "stations/marble/MarbleController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
GamePlay::MarbleController* Station() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    auto* station = sequencer ? dynamic_cast<GamePlay::MarbleController*>(sequencer->marble.Get()) : nullptr;
    return station && station->gameObject()->activeInHierarchy() ? station : nullptr;
}

GamePlay::ChooseMarblePopup* Patterns() { return GameReading::ShownPopup(&CoreUI::UIManager::chooseMarblePop); }

GamePlay::ChooseMarbleColorsPopup* Colours() {
    return GameReading::ShownPopup(&CoreUI::UIManager::chooseMarbleColorsPop);
}

bool Finished() {
    const GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    return !sequencer || sequencer->state() == GamePlay::GamePlayState::Finished;
}

constexpr int MAX_HOLD_FRAMES = 10 * 60;
}  // namespace

bool MarbleDriver::Wants() {
    const GamePlay::MarbleController* station = Station();
    if (!station || Finished()) return false;
    // Between the lists the clock stops when the dip waits for the finger.
    return Patterns() || Colours() || station->dipping() || Engine::Time::timeScale() == 0;
}

std::optional<Gesture> MarbleDriver::Plan(BotContext& context) {
    GamePlay::MarbleController* station = Station();
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!station || !sequencer || SceneView::Covered()) return std::nullopt;
    if (const GamePlay::ChooseMarblePopup* patterns = Patterns()) {
        const CoreUI::ListView view = patterns->View();
        if (view.items.empty()) return std::nullopt;
        const GamePlay::CustomerRequestData& request = context.plan.request;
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
        if (colourWanted < 0 || colourWanted >= static_cast<int>(view.items.size()))
            colourWanted = context.Pick(static_cast<int>(view.items.size()));
        bool tapped = false;
        std::optional<Gesture> g = ListTapper::TapItem(view.items[static_cast<std::size_t>(colourWanted)].button,
                                                       view.scroll, context, &tapped);
        if (tapped) colourWanted = -1;
        return g;
    }
    // The dip runs while the finger is down.
    Gesture g;
    g.Press(SceneView::ReferenceToPixels({540.0f + static_cast<float>(context.Pick(80)) - 40.0f, 960}))
        .Wait(5)
        .WaitUntil(
            [] {
                const GamePlay::MarbleController* s = Station();
                return !s || Finished() || (!s->dipping() && Engine::Time::timeScale() != 0);
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

double MarbleDriver::Progress() {
    const GamePlay::MarbleController* station = Station();
    const GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    if (!station || !sequencer) return 0;
    return static_cast<double>(sequencer->marbleData.colors.size()) * 4 + station->amountColors * 2 +
           (station->dipping() ? 1 : 0);
}

}  // namespace Bot
