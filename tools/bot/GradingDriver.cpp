/*
 * Handles the grading screen over successive plans: first a wait, then one count of the lit stars
 * and a tap on one of the two buttons. lookedAt remembers the screen object already waited on,
 * while context.graded keeps a repeated plan from counting the same result twice. A plan returns
 * nothing when the screen is gone or neither button can be tapped.
 */
#include "tools/bot/GradingDriver.h"

#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "screens/grading/GradingScreenUIController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
CoreUI::GradingScreenUIController* Screen() {
    CoreUI::UIManager* ui = GameReading::UI();
    CoreUI::GradingScreenUIController* screen = ui ? ui->gradingScrUI.Get() : nullptr;
    return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
}

// A star is lit when its second picture (the filled one) shows.
int LitStars(const CoreUI::GradingScreenUIController& screen) {
    int lit = 0;
    // Null stars and stars without a second child count as unlit.
    for (const Engine::Transform* star : screen.stars)
        if (star && star->childCount() > 1 && star->GetChild(1)->gameObject()->activeSelf()) ++lit;
    return lit;
}
}  // namespace

bool GradingDriver::Wants() {
    const CoreUI::GradingScreenUIController* screen = Screen();
    return screen && !SceneView::Covered() && (SceneView::CanTap(screen->tksBtn) || SceneView::CanTap(screen->adsBtn));
}

std::optional<Gesture> GradingDriver::Plan(BotContext& context) {
    CoreUI::GradingScreenUIController* screen = Screen();
    if (!screen) return std::nullopt;
    if (lookedAt.Get() != screen->gameObject()) {
        // The stars light one by one, half a second apart: a look long enough to see them all.
        lookedAt = screen->gameObject();
        return Gesture().Wait(120 + context.Pick(30));
    }
    if (!context.graded) {
        context.graded = true;
        // The conditional picks the counter to raise; anything below three lit stars, even none,
        // goes into stars2.
        ++(LitStars(*screen) >= 3 ? context.stars3 : context.stars2);
    }
    Engine::Button* choice = context.Chance(WATCH_FOR_DOUBLE) ? screen->adsBtn : screen->tksBtn;
    // If the drawn button cannot be tapped the other one is tried. TapPoint checks again below, so
    // with neither tappable no gesture comes out.
    if (!SceneView::CanTap(choice)) choice = SceneView::CanTap(screen->tksBtn) ? screen->tksBtn : screen->adsBtn;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(choice);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
