/*
 * Drives one slider, either set at once or moved by a tween. Both entry points stop the running
 * tween before touching the value, and both run the callback at once when there is no slider, so a
 * caller waiting for it still goes on.
 */
#include "screens/hud/ProgressBarUIController.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"

namespace CoreUI {

namespace {
void Run(const ProgressBarUIController::CallBack& act) {
    if (act) act();
}
}  // namespace

// From 0.25 to 1 takes 0.75 seconds by default and 1.5 with a fixed duration of 2; falling values
// take just as long.
float ProgressBarUIController::SlideSeconds(float from, float to, float _fixedDuration) const {
    const float whole = _fixedDuration > 0 ? _fixedDuration : DURATION;
    return whole * std::fabs(to - from);
}

void ProgressBarUIController::SetProgress(float value, bool isSliding, CallBack act, float _fixedDuration) {
    if (!progress) {
        Run(act);
        return;
    }
    Engine::Tween::Kill(progress);
    if (!isSliding) {
        progress->SetValue(value);
        Run(act);
        return;
    }
    const float seconds = SlideSeconds(progress->value(), value, _fixedDuration);
    // Linear easing keeps the speed constant along the slide.
    Engine::Tween::Value(progress, value, seconds).SetEase(Engine::Ease::Linear).OnComplete(std::move(act));
}

void ProgressBarUIController::AutoSliding(float _duration, CallBack act, bool isReset, float targetValue) {
    if (!progress) {
        Run(act);
        return;
    }
    Engine::Tween::Kill(progress);
    if (isReset) progress->SetValue(0);
    gameObject()->SetActive(true);
    Engine::Tween::Value(progress, targetValue, _duration).OnComplete(std::move(act));
}

}  // namespace CoreUI
