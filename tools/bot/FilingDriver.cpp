/*
 * Presses one spot and holds it until all nails are filed, the station goes away or the time limit
 * passes. If nails remain after the limit, the next plan presses again.
 */
#include "tools/bot/FilingDriver.h"

#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "stations/filing/NailFileController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
GamePlay::NailFileController* Filing() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    auto* filing = sequencer ? dynamic_cast<GamePlay::NailFileController*>(sequencer->nailFile.Get()) : nullptr;
    return filing && filing->gameObject()->activeInHierarchy() ? filing : nullptr;
}

// Held for at most this long at a time (the file takes about a second a nail).
constexpr int MAX_HOLD_FRAMES = 30 * 60;
}  // namespace

bool FilingDriver::Wants() {
    const GamePlay::NailFileController* filing = Filing();
    return filing && filing->isFilingNail && filing->filedNails() < filing->NailCount();
}

std::optional<Gesture> FilingDriver::Plan(BotContext& context) {
    if (!Filing() || SceneView::Covered()) return std::nullopt;
    Gesture g;
    // Pick(80) gives 0 to 79, so the press lands at x 500 to 579 in reference coordinates, varying
    // from hold to hold.
    g.Press(SceneView::ReferenceToPixels({540.0f + static_cast<float>(context.Pick(80)) - 40.0f, 700}))
        .WaitUntil(
            [] {
                // The controller is looked up at each check instead of being captured, because the
                // station may disappear while the finger is still down.
                const GamePlay::NailFileController* f = Filing();
                return !f || f->filedNails() >= f->NailCount();
            },
            MAX_HOLD_FRAMES)
        .Release()
        .Wait(context.Pause());
    return g;
}

double FilingDriver::Progress() {
    const GamePlay::NailFileController* filing = Filing();
    return filing ? filing->filedNails() : 0;
}

}  // namespace Bot
