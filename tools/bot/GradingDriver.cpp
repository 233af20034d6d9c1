/*
 * Waits over a newly shown grade, counts it, then taps one of the two buttons that pay out. The
 * wait and the tap come from separate calls to Plan: `lookedAt` marks the screen whose wait has
 * been given, and the context's `graded` flag limits the count to one per customer.
 */
#include "tools/bot/GradingDriver.h"

#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
std::optional<CoreUI::ScreenView> Screen() { return CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GradingScreenUI); }

Engine::Button* ButtonOf(const CoreUI::ScreenView& view, const char* name) {
    const CoreUI::ButtonView* button = view.FindButton(name);
    return button ? button->button : nullptr;
}
}  // namespace

// Either button is enough, so the driver also plays a screen where just one of them can be tapped.
bool GradingDriver::Wants() {
    const std::optional<CoreUI::ScreenView> screen = Screen();
    return screen && !SceneView::Covered() &&
           (SceneView::CanTap(ButtonOf(*screen, "ThanksButton")) || SceneView::CanTap(ButtonOf(*screen, "AdsButton")));
}

std::optional<Gesture> GradingDriver::Plan(BotContext& context) {
    const std::optional<CoreUI::ScreenView> screen = Screen();
    if (!screen) return std::nullopt;
    Engine::Button* thanks = ButtonOf(*screen, "ThanksButton");
    Engine::Button* ads = ButtonOf(*screen, "AdsButton");
    // One look per grading screen: its buttons are its own.
    Engine::Button* mark = thanks ? thanks : ads;
    if (mark && lookedAt.Get() != mark->gameObject()) {
        // The stars light one by one, half a second apart: a look long enough to see them all.
        lookedAt = mark->gameObject();
        return Gesture().Wait(120 + context.Pick(30));
    }
    // Plan can come back to the same screen if a tap does not close it, and the flag keeps the
    // grade from being counted again.
    if (!context.graded) {
        context.graded = true;
        // The conditional picks which counter to raise: 3 goes to stars3, while 2, fewer or a
        // missing figure goes to stars2.
        ++(screen->Figure("stars").value_or(0) >= 3 ? context.stars3 : context.stars2);
    }
    Engine::Button* choice = context.Chance(WATCH_FOR_DOUBLE) ? ads : thanks;
    // When the drawn button cannot be tapped, the plain thanks is tried before the advertisement.
    if (!SceneView::CanTap(choice)) choice = SceneView::CanTap(thanks) ? thanks : ads;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(choice);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
