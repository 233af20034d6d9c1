#pragma once
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace GamePlay {

// An endless back-and-forth of two legs with their own durations: to `first` in firstSeconds, then
// to `second` in secondSeconds, again and again, each leg on the project's default ease. The first
// leg of the first round starts wherever the value is when the tween begins; later rounds start
// from `second`, where the previous round ended.
//
// It is one looping tween rather than a chain of tweens, so the time a frame carries past the end
// of a leg runs on into the next one and the rhythm never drifts; killing the target's tweens stops it.
template <class V>
Engine::TweenHandle TwoLegLoop(Engine::Object* target, std::function<V()> get, std::function<void(V)> set, V first,
                               float firstSeconds, V second, float secondSeconds) {
    struct State {
        V from{};
        float lastProgress = 0;
    };
    auto state = std::make_shared<State>();
    const float total = firstSeconds + secondSeconds;
    const Engine::Ease ease = Engine::Tween::DefaultEase();
    auto begin = [state, get] { state->from = get(); };
    auto apply = [state, set, first, second, firstSeconds, secondSeconds, total, ease](float progress) {
        if (progress < state->lastProgress) state->from = second;  // a new round
        state->lastProgress = progress;
        const float t = progress * total;
        if (t < firstSeconds) {
            set(Engine::Lerp(state->from, first, Engine::EvaluateEase(ease, t / firstSeconds)));
        } else {
            const float legProgress = secondSeconds > 0 ? (t - firstSeconds) / secondSeconds : 1.0f;
            set(Engine::Lerp(first, second, Engine::EvaluateEase(ease, legProgress)));
        }
    };
    return Engine::Tween::Create(total, target, begin, apply).SetEase(Engine::Ease::Linear).SetLoops(-1);
}

}  // namespace GamePlay
