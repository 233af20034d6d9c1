#pragma once
#include <functional>

#include "engine/object/Behaviour.h"

namespace Engine {
class Slider;
}

namespace CoreUI {

// A progress bar that the stations fill. Sliding runs at one constant speed: a whole bar takes
// DURATION seconds (or the fixed duration given), so a small step slides briefly.
class ProgressBarUIController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    Engine::Slider* progress = nullptr;
    const float DURATION = 1.0f;

    // _fixedDuration > 0 replaces DURATION as the time of a whole bar.
    void SetProgress(float value, bool isSliding, CallBack act = {}, float _fixedDuration = -1);
    // Slides to targetValue in _duration seconds (from 0 when isReset) with the default ease.
    void AutoSliding(float _duration, CallBack act = {}, bool isReset = false, float targetValue = 1);

    // The seconds a slide from `from` to `to` takes with the given fixed duration (<= 0: DURATION).
    float SlideSeconds(float from, float to, float _fixedDuration = -1) const;
};

}  // namespace CoreUI
