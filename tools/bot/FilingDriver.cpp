#include "tools/bot/FilingDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station's published view, while it is shown.
std::optional<GamePlay::StationView> Filing() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::NailFileStation* filing = sequencer ? sequencer->nailFile.Get() : nullptr;
    if (!filing || !filing->gameObject()->activeInHierarchy()) return std::nullopt;
    return filing->View();
}

// Held for at most this long at a time (the file takes about a second a nail).
constexpr int MAX_HOLD_FRAMES = 30 * 60;
}  // namespace

bool FilingDriver::Wants() {
    const std::optional<GamePlay::StationView> filing = Filing();
    return filing && filing->wantsHold && !filing->done;
}

std::optional<Gesture> FilingDriver::Plan(BotContext& context) {
    if (!Filing() || SceneView::Covered()) return std::nullopt;
    Gesture g;
    g.Press(SceneView::ReferenceToPixels({540.0f + static_cast<float>(context.Pick(80)) - 40.0f, 700}))
        .WaitUntil(
            [] {
                const std::optional<GamePlay::StationView> f = Filing();
                return !f || f->done;
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

double FilingDriver::Progress() {
    const std::optional<GamePlay::StationView> filing = Filing();
    return filing ? filing->progress : 0;
}

}  // namespace Bot
