#pragma once
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace CoreUI {

class RewardEffectItem;

// The burst of coins on the grading screen: they pop out of a start point into an irregular fan,
// then fly one after another into the coin counter while it counts up and the coin sound loops.
class RewardEffectController : public Engine::Behaviour {
public:
    using CountAction = std::function<void(float time, int currentValue, int targetValue)>;
    using CallBack = std::function<void()>;

    static constexpr float MIN_DIS = 100;
    static constexpr float MAX_DIS = 350;
    // Neighbouring coins differ at least this much in radius, so the fan never bunches up.
    static constexpr float R_DIS = 120;
    static constexpr int MAX_START_ANGLE = 180;
    static constexpr float MIN_ANGLE_STEP = 20;
    static constexpr float MAX_ANGLE_STEP = 28;

    Engine::RectTransform* tempRect = nullptr;
    std::vector<RewardEffectItem*> lstItem;
    CountAction myAct;
    CallBack completedAct;
    float lastRValue = -1;
    bool isInf = true;
    int currentValue = 0;
    int targetValue = 0;

    // Flies up to amountItem coins from startTrans to finishTrans. `act` runs (with the time between
    // the first and the last arrival) when the first coin arrives, `_completedAct` after the last.
    // No increase (current >= target): the effect stays hidden and neither runs.
    void StartEffect(int _currentValue, int _targetValue, Engine::Transform* startTrans, Engine::Transform* finishTrans,
                     int amountItem, CountAction act, CallBack _completedAct);
    void RandomItemPos(Engine::Vec2 startPos, Engine::Vec2 targetPos, int amountItem);

    void StartDelayAction(float time, CallBack act);
    void StartDelayAction(int frame, CallBack act);

private:
    // Where `target` sits in the effect's own coordinates, found through the spare rectangle.
    Engine::Vec2 LocalPoint(Engine::Transform* target);
    float NextRadius();
    Engine::Task DelayAction(float time, CallBack act);
    Engine::Task DelayFrames(int frame, CallBack act);
};

}  // namespace CoreUI
