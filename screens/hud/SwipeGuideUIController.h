#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class RectTransform;
}

namespace CoreUI {

// A pointing hand that repeats one swipe, from beginPos to endPos, with a half-second rest before
// each stroke, until hidden.
class SwipeGuideUIController : public Engine::Behaviour {
public:
    static constexpr float REST_SECONDS = 0.5f;

    Engine::RectTransform* handRect = nullptr;
    float duration = 1;
    const Engine::Vec2 beginPos{0, -16};
    const Engine::Vec2 endPos{0, -460};

    void Show(float angleHand, float _duration);
    void Loop();
    void Hide();
};

}  // namespace CoreUI
