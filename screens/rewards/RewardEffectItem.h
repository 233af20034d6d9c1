#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class RectTransform;
}

namespace CoreUI {

// One flying coin: it pops out of the start point to its spread point, rests a moment, then flies
// into the coin counter. Its times grow with the distances, so near coins arrive first.
class RewardEffectItem : public Engine::Behaviour {
public:
    static constexpr float SPREAD_SECONDS_PER_UNIT = 2.5f / 1000;
    static constexpr float FLIGHT_SECONDS_PER_UNIT = 0.45f / 1000;
    static constexpr float REST_SECONDS = 0.35f;
    static constexpr float MIN_DELAY = 0.05f;
    static constexpr float MAX_DELAY = 0.12f;

    Engine::RectTransform* myRect = nullptr;
    Engine::Vec2 pos1;
    Engine::Vec2 pos2;
    float delayTime = 0;
    float time1 = 0;
    float time2 = 0;
    Engine::Vec3 size1{1, 1, 1};
    const Engine::Vec3 size2{1, 1, 1};
    const float minsize = 0.7f;
    const float maxsize = 0.9f;

    // Puts the coin at the start point, hidden at scale 0, and works out its times.
    void SetData(Engine::Vec2 startPos, Engine::Vec2 _pos1, Engine::Vec2 _pos2);
    void StartMoving();
    float GetDelayTime() const { return delayTime; }
    float GetTime1() const { return time1; }
    float GetTime2() const { return time2; }

private:
    Engine::RectTransform* Rect();
};

}  // namespace CoreUI
