/*
 * Plans one long drag that visits the active flakes in child order, using their positions at
 * planning time. Flakes left afterwards are picked up by the next plan, for as long as the station
 * is not complete.
 */
#include "tools/bot/DrillDriver.h"

#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "stations/drill/NailCleanController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// Null when there is no sequencer, when the station is of another type, or when it is not active.
GamePlay::NailCleanController* Drill() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    auto* drill = sequencer ? dynamic_cast<GamePlay::NailCleanController*>(sequencer->nailClean.Get()) : nullptr;
    return drill && drill->gameObject()->activeInHierarchy() ? drill : nullptr;
}
}  // namespace

bool DrillDriver::Wants() {
    GamePlay::NailCleanController* drill = Drill();
    return drill && !drill->isComplete && drill->drillTrans && drill->partsParent;
}

std::optional<Gesture> DrillDriver::Plan(BotContext& context) {
    GamePlay::NailCleanController* drill = Drill();
    if (!drill || SceneView::Covered()) return std::nullopt;
    // Plan relies on Wants having checked drillTrans and partsParent. The offset from the drill's
    // origin to its tip is subtracted from each target: with an offset of (0, 2, 0), a flake at
    // (1, 5, 0) puts the finger at (1, 3, 0).
    const Engine::Transform* spin = drill->drillTrans->Find("Spin");
    const Engine::Vec3 burr = spin ? spin->position() - drill->drillTrans->position() : Engine::Vec3{};
    auto finger = [&](Engine::Vec3 p) { return SceneView::WorldToPixels(p - burr); };
    const int flakes = drill->partsParent->childCount();
    if (flakes == 0) return std::nullopt;
    Gesture g;
    g.Press(finger(drill->partsParent->GetChild(0)->position())).Wait(context.Pause() / 2);
    for (int i = 0; i < flakes; ++i) {
        const Engine::Transform* flake = drill->partsParent->GetChild(i);
        if (!flake->gameObject()->activeInHierarchy()) continue;
        g.MoveTo(finger(flake->position()), 6).Wait(3);
    }
    g.Release().Wait(context.Pause());
    return g;
}

double DrillDriver::Progress() {
    GamePlay::NailCleanController* drill = Drill();
    return drill ? drill->count : 0;
}

}  // namespace Bot
