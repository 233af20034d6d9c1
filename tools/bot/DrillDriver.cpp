/*
 * Turns the station's published view into one long drag over the targets listed at that moment.
 * Nothing is kept between calls: each reads the view afresh, so a later plan works from whatever
 * targets are listed then.
 */
#include "tools/bot/DrillDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station's published view, while it is shown.
std::optional<GamePlay::StationView> Drill() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::NailCleanStation* drill = sequencer ? sequencer->nailClean.Get() : nullptr;
    if (!drill || !drill->gameObject()->activeInHierarchy()) return std::nullopt;
    return drill->View();
}
}  // namespace

bool DrillDriver::Wants() {
    const std::optional<GamePlay::StationView> drill = Drill();
    return drill && drill->underWay;
}

std::optional<Gesture> DrillDriver::Plan(BotContext& context) {
    const std::optional<GamePlay::StationView> drill = Drill();
    if (!drill || !drill->underWay || SceneView::Covered()) return std::nullopt;
    const Engine::Vec3 burr = drill->toolOffset;
    // Aims the finger short of the point by the tool's offset so that the burr lands on it: with
    // an offset of 2 upwards, a flake at height 5 puts the finger at 3.
    auto finger = [&](Engine::Vec3 p) { return SceneView::WorldToPixels(p - burr); };
    if (!drill->pressAt) return std::nullopt;
    Gesture g;
    g.Press(finger(*drill->pressAt)).Wait(context.Pause() / 2);
    // Six frames to reach a flake and three resting on it, so ten flakes take 90 frames.
    for (const Engine::Vec3& flake : drill->targets) g.MoveTo(finger(flake), 6).Wait(3);
    g.Release().Wait(context.Pause());
    return g;
}

double DrillDriver::Progress() {
    const std::optional<GamePlay::StationView> drill = Drill();
    return drill ? drill->progress : 0;
}

}  // namespace Bot
