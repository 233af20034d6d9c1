/*
 * Answers the two prize screens by picking one button and pressing it over two plans, the first a
 * pause to look. Choice serves both callers: Wants passes no context and merely asks whether a
 * button is available, while Plan passes one, which allows random draws and the counting of coins.
 */
#include "tools/bot/PrizeDriver.h"

#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "progression/tools/ToolUnlockScreenController.h"
#include "progression/wheel/LuckyCoinScreenController.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
Engine::Button* Tappable(Engine::Button* button) { return SceneView::CanTap(button) ? button : nullptr; }
}  // namespace

Engine::Button* PrizeDriver::Choice(BotContext* context) {
    if (SceneView::Covered()) return nullptr;
    const auto decide = [&](Engine::GameObject* screen, double chance) {
        // Drawn once per screen, or the answer could change between the look and the tap.
        if (context && decidedFor.Get() != screen) {
            decidedFor = screen;
            acceptAd = context->Chance(chance);
        }
    };
    if (auto* coin = GameReading::ShownPopup(&CoreUI::UIManager::luckyCoinScr)) {
        shownName = "LuckyCoinScreen";
        if (context && counted.Get() != coin->gameObject()) {
            counted = coin->gameObject();
            context->won += coin->amount();
        }
        decide(coin->gameObject(), SPIN_AGAIN);
        Engine::Button* spin = Tappable(coin->spinBtn);
        Engine::Button* skip = Tappable(coin->skipBtn);
        // When the advertisement button cannot be tapped, skip is used even if the draw accepted.
        return acceptAd && spin ? spin : skip;
    }
    if (auto* unlock = GameReading::ShownPopup(&CoreUI::UIManager::toolUnlockScr)) {
        shownName = "ToolUnlockScreen";
        // Returned before any draw, so a free claim leaves the random sequence untouched.
        if (Engine::Button* free = Tappable(unlock->freeBtn)) return free;
        decide(unlock->gameObject(), CLAIM_TOOL);
        Engine::Button* claim = Tappable(unlock->claimBtn);
        Engine::Button* skip = Tappable(unlock->skipBtn);
        return acceptAd && claim ? claim : skip;
    }
    return nullptr;
}

bool PrizeDriver::Wants() { return Choice(nullptr) != nullptr; }

std::optional<Gesture> PrizeDriver::Plan(BotContext& context) {
    Engine::Button* button = Choice(&context);
    if (!button) return std::nullopt;
    if (lookedAt.Get() != button->gameObject()) {
        lookedAt = button->gameObject();
        return Gesture().Wait(40 + context.Pick(20));
    }
    // Cleared so that the same button, if still there later, gets a fresh look before another tap.
    lookedAt = nullptr;
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(button);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
