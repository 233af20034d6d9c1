/*
 * Puts the rectangle at beginPos on enable, then hands TwoLegLoop a getter and a setter through
 * which it moves the anchored position.
 */
#include "shared/fx/AutoMovingAnchorPosEffect.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/TwoLegLoop.h"

namespace GamePlay {

void AutoMovingAnchorPosEffect::OnEnable() {
    Engine::RectTransform* rect = myRect.Get();
    if (!rect) {
        Engine::Log::Warning("AutoMovingAnchorPosEffect on '" + gameObject()->name() + "': myRect is not set");
        return;
    }
    Engine::Tween::Kill(rect);
    rect->SetAnchoredPosition(beginPos);
    // The tween outlives this call, so both lambdas hold a Ref and test it on each use; without
    // the rectangle the setter does nothing.
    const Engine::Ref<Engine::RectTransform> ref(rect);
    const std::function<Engine::Vec2()> get = [ref] {
        const Engine::RectTransform* r = ref.Get();
        return r ? r->anchoredPosition() : Engine::Vec2{};
    };
    const std::function<void(Engine::Vec2)> set = [ref](Engine::Vec2 value) {
        if (Engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition(value);
    };
    // With duration 2, the way out takes 2 seconds and the way back 1.3.
    TwoLegLoop(rect, get, set, endPos, duration, beginPos, RETURN_FACTOR * duration);
}

void AutoMovingAnchorPosEffect::OnDisable() {
    // The loop's tweens belong to myRect, normally on this very object.
    Engine::Tween::Kill(gameObject());
}

}  // namespace GamePlay
