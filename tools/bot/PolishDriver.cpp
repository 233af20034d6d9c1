#include "tools/bot/PolishDriver.h"

#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station, while it is shown: the driver reads its view and where it stands.
const GamePlay::NailPolishStation* Polish() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::NailPolishStation* polish = sequencer ? sequencer->nailPolish.Get() : nullptr;
    return polish && polish->gameObject()->activeInHierarchy() ? polish : nullptr;
}

bool Polishing() {
    const GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    return sequencer && sequencer->state() == GamePlay::GamePlayState::Polishing;
}

// The rubbing area around the station, in world units: the hand's nails lie inside it.
constexpr float HALF_WIDTH = 4.6f;
constexpr float TOP = 3.8f;
constexpr float ROW = 0.42f;
// The last row lies at 3.8 - 23 * 0.42 = -5.86, so the rows reach further below the station than
// above it.
constexpr int ROWS = 24;
}  // namespace

bool PolishDriver::Wants() {
    const GamePlay::NailPolishStation* polish = Polish();
    return polish && Polishing() && polish->View().underWay;
}

std::optional<Gesture> PolishDriver::Plan(BotContext& context) {
    const GamePlay::NailPolishStation* polish = Polish();
    if (!polish || SceneView::Covered()) return std::nullopt;
    const Engine::Vec3 centre = polish->transform()->position();
    auto at = [&](float x, float y) { return SceneView::WorldToPixels({centre.x + x, centre.y + y, 0}); };
    Gesture g;
    g.Press(at(-HALF_WIDTH, TOP));
    for (int r = 0; r < ROWS; ++r) {
        const float y = TOP - static_cast<float>(r) * ROW;
        const float from = r % 2 == 0 ? -HALF_WIDTH : HALF_WIDTH;
        g.MoveTo(at(from, y), 1).MoveTo(at(-from, y), 14);
    }
    g.Release().Wait(context.Pause());
    // Stops as soon as the polish counts as on, as a player stops when the bar is full.
    g.StopWhen([] { return !Polishing(); });
    return g;
}

double PolishDriver::Progress() {
    const GamePlay::NailPolishStation* polish = Polish();
    return polish ? polish->View().progress : 0;
}

}  // namespace Bot
