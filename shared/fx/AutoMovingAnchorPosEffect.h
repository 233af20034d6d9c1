#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class RectTransform;
}

namespace GamePlay {

// An interface element that drifts from beginPos to endPos in `duration` seconds and hurries back in
// 0.65 x duration, for as long as the behaviour is enabled; each enable starts again from beginPos.
// Runs on game time.
class AutoMovingAnchorPosEffect : public Engine::Behaviour {
public:
    static constexpr float RETURN_FACTOR = 0.65f;

    Engine::Ref<Engine::RectTransform> myRect;
    Engine::Vec2 beginPos;
    Engine::Vec2 endPos;
    float duration = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GamePlay
