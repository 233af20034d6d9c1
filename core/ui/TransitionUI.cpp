#include "core/ui/TransitionUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/UIImage.h"
#include "shared/util/Swallow.h"

namespace CoreUI {

namespace {
constexpr float STEP = 1.0f / static_cast<float>(TransitionUI::TOTAL_FRAME);

// The screen behind the cover carries on whatever the follow-up did.
void RunSwallowing(const char* what, const TransitionUI::CallBack& act) {
    if (act) Swallow::Run(what, act);
}
}  // namespace

float TransitionUI::opacity() const { return myImg ? myImg->color().a : 0.0f; }

void TransitionUI::SetOpacity(float alpha) {
    if (myImg) myImg->SetColor(Engine::Color{1, 1, 1, alpha});
}

void TransitionUI::StartTransition(float duration, CallBack act) {
    // While the cover is shown it takes every pointer event, whatever its picture was authored with,
    // so a second tap on the button that started it (or on anything else under it) goes nowhere.
    if (myImg) myImg->SetRaycastTarget(true);
    SetOpacity(0);
    gameObject()->SetActive(true);
    StopAllTasks();
    StartTask(Sharper(duration, std::move(act)));
}

void TransitionUI::FinishTransition(float duration, CallBack act) {
    if (!gameObject()->activeSelf()) return;
    StopAllTasks();
    StartTask(Fading(duration, std::move(act)));
}

Engine::Task TransitionUI::Sharper(float duration, CallBack act) {
    const float stepSeconds = duration / static_cast<float>(TOTAL_FRAME);
    for (int step = 0; step < TOTAL_FRAME && opacity() < 1.0f; ++step) {
        co_await Engine::Wait::Seconds(stepSeconds);
        SetOpacity(std::min(1.0f, opacity() + STEP));
    }
    SetOpacity(1);
    RunSwallowing("TransitionUI: the action once the screen is covered", act);
}

Engine::Task TransitionUI::Fading(float duration, CallBack act) {
    const float stepSeconds = duration / static_cast<float>(TOTAL_FRAME);
    for (int step = 0; step < TOTAL_FRAME && opacity() > 0.0f; ++step) {
        co_await Engine::Wait::Seconds(stepSeconds);
        SetOpacity(std::max(0.0f, opacity() - STEP));
    }
    SetOpacity(0);
    RunSwallowing("TransitionUI: the action once the cover has faded", act);
    gameObject()->SetActive(false);
}

}  // namespace CoreUI
