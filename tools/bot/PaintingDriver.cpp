/*
 * Paints freely to a quota drawn at a customer's first plan: a colour, some zig-zag strokes,
 * perhaps a second colour among them, then Done. The counters record what this driver has planned,
 * not what the station has registered, and NewCustomer clears them. Station and popup are looked
 * up again on every call, and both must be shown for a gesture to come out.
 */
#include "tools/bot/PaintingDriver.h"

#include <optional>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/ListTapper.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
// The station itself, while it is shown: the driver reads its view and where it stands.
const GamePlay::NailPaintingStation* Station() {
    GamePlay::GamePlayController* sequencer = GameReading::Sequencer();
    const GamePlay::NailPaintingStation* station = sequencer ? sequencer->nailPainting.Get() : nullptr;
    return station && station->gameObject()->activeInHierarchy() ? station : nullptr;
}

GamePlay::ChoosePaintColorsPopup* Popup() { return GameReading::ShownPopup(&CoreUI::UIManager::choosePaintColorsPop); }

// Nail beds of the middle and ring fingers in the station's own units, where the hand is drawn.
constexpr Engine::Vec2 NAILS[] = {{-0.487f, 1.744f}, {1.187f, 1.316f}};
}  // namespace

bool PaintingDriver::Wants() {
    const GamePlay::NailPaintingStation* station = Station();
    return station && !station->View().done && Popup();
}

std::optional<Gesture> PaintingDriver::Plan(BotContext& context) {
    const GamePlay::NailPaintingStation* station = Station();
    const GamePlay::ChoosePaintColorsPopup* popup = Popup();
    if (!station || !popup || SceneView::Covered()) return std::nullopt;
    // Two to four strokes, and two colours with a chance of 0.3. NewCustomer leaves
    // `coloursWanted` alone, which works because it is always drawn again here together with
    // `strokesWanted`.
    if (strokesWanted < 0) {
        strokesWanted = 2 + context.Pick(3);
        coloursWanted = context.Chance(0.3) ? 2 : 1;
    }
    // A colour first, and sometimes another half-way.
    if (colours < coloursWanted && (colours == 0 || strokes >= strokesWanted / 2)) {
        const CoreUI::ListView view = popup->View();
        if (view.items.empty()) return std::nullopt;
        if (colourWanted < 0 || colourWanted >= static_cast<int>(view.items.size()))
            colourWanted = context.Pick(static_cast<int>(view.items.size()));
        bool tapped = false;
        std::optional<Gesture> g = ListTapper::TapItem(view.items[static_cast<std::size_t>(colourWanted)].button,
                                                       view.scroll, context, &tapped);
        // A swipe towards the colour does not count, and the index is kept for the next plan.
        if (tapped) {
            ++colours;
            colourWanted = -1;
        }
        return g;
    }
    if (strokes < strokesWanted) {
        ++strokes;
        const Engine::Vec2 nail = NAILS[context.Pick(2)];
        // Offsets are in the station's own units and go through its transform, so the strokes
        // follow wherever it stands.
        auto at = [&](float dx, float dy) {
            return SceneView::WorldToPixels(station->transform()->TransformPoint({nail.x + dx, nail.y + dy, 0}));
        };
        Gesture g;
        g.Press(at(-0.25f, 0.3f));
        // Six moves alternate sides, starting on the right, while y falls from 0.3 to -0.3 around
        // the nail.
        for (int i = 0; i < 6; ++i) g.MoveTo(at(i % 2 == 0 ? 0.25f : -0.25f, 0.3f - 0.12f * static_cast<float>(i)), 4);
        g.Release().Wait(context.Pause());
        return g;
    }
    // The counters stay full, so Done is looked for again on each plan until it can be tapped.
    const std::optional<Engine::Vec2> done = SceneView::TapPoint(popup->View().done);
    if (!done) return std::nullopt;
    return Gesture().Tap(*done).Wait(context.Pause());
}

}  // namespace Bot
