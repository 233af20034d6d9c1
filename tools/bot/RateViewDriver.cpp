#include "tools/bot/RateViewDriver.h"

#include "core/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "progression/rating/RateView.h"
#include "tools/bot/GameReading.h"
#include "tools/bot/SceneView.h"

namespace Bot {
namespace {
RateView* Prompt() {
    RateView* prompt = GameReading::ShownPopup(&CoreUI::UIManager::rateView);
    return prompt && !prompt->IsScaling() ? prompt : nullptr;
}
}  // namespace

bool RateViewDriver::Wants() { return Prompt() != nullptr && !SceneView::Covered(); }

std::optional<Gesture> RateViewDriver::Plan(BotContext& context) {
    RateView* prompt = Prompt();
    if (!prompt) return std::nullopt;
    if (lookedAt.Get() != prompt) {
        lookedAt = prompt;
        rated = false;
        return Gesture().Wait(40 + context.Pick(30));
    }
    Engine::Button* choice = prompt->closeBtn;
    if (!rated && !context.Chance(CLOSE_WITHOUT_RATING) && prompt->starBtns.size() == 5) {
        rated = true;
        const int star = context.Chance(FIVE_STARS) ? RateView::FIVE_STARS : context.Pick(RateView::FIVE_STARS);
        choice = prompt->starBtns[static_cast<std::size_t>(star)];
    }
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(choice);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
