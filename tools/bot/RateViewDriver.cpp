/*
 * Plays the rating prompt one gesture at a time. The first plan for a close button is only a wait,
 * and a later one taps a star or the close button. Which close button was looked at and whether a
 * rating was tried carry over between plans.
 */
#include "tools/bot/RateViewDriver.h"

#include <string>

#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
constexpr int STARS = 5;

std::optional<CoreUI::ScreenView> Prompt() { return CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::RateView); }
}  // namespace

bool RateViewDriver::Wants() {
    const std::optional<CoreUI::ScreenView> prompt = Prompt();
    const CoreUI::ButtonView* close = prompt ? prompt->FindButton("CloseButton") : nullptr;
    return close && close->usable && !SceneView::Covered() && SceneView::CanTap(close->button);
}

std::optional<Gesture> RateViewDriver::Plan(BotContext& context) {
    const std::optional<CoreUI::ScreenView> prompt = Prompt();
    const CoreUI::ButtonView* close = prompt ? prompt->FindButton("CloseButton") : nullptr;
    if (!close || !close->button) return std::nullopt;
    // A different close button object means a new prompt, so the look and the rating start over.
    if (lookedAt.Get() != close->button->gameObject()) {
        lookedAt = close->button->gameObject();
        rated = false;
        return Gesture().Wait(40 + context.Pick(30));
    }
    Engine::Button* choice = close->button;
    if (!rated && !context.Chance(CLOSE_WITHOUT_RATING)) {
        // Set before the star is looked up: a missing or unusable star falls through to the close
        // button and is not tried again.
        rated = true;
        // When the five-star draw fails, 1 + Pick(4) gives a star from 1 to 4.
        const int star = context.Chance(FIVE_STARS) ? STARS : 1 + context.Pick(STARS - 1);
        if (const CoreUI::ButtonView* tapped = prompt->FindButton("Star" + std::to_string(star)); tapped && tapped->usable)
            choice = tapped->button;
    }
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(choice);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
