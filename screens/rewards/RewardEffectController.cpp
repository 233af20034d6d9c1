/*
 * Turns a reward into a timed burst. StartEffect converts both end points to local coordinates,
 * keeps the values and callbacks, and hands over to RandomItemPos, which gives each coin a radius
 * and an angle, starts it and gathers the earliest and latest times. Two delayed tasks then frame
 * the burst: one starts the sound and the counting, the other stops the sound, hides the effect
 * and reports completion.
 */
#include "screens/rewards/RewardEffectController.h"

#include <algorithm>
#include <cmath>

#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/RectTransform.h"
#include "screens/rewards/RewardEffectItem.h"

namespace CoreUI {
namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

}  // namespace

void RewardEffectController::StartEffect(int _currentValue, int _targetValue, Engine::Transform* startTrans,
                                         Engine::Transform* finishTrans, int amountItem, CountAction act,
                                         CallBack _completedAct) {
    if (_currentValue >= _targetValue) {
        gameObject()->SetActive(false);
        return;
    }
    currentValue = _currentValue;
    targetValue = _targetValue;
    const Engine::Vec2 start = LocalPoint(startTrans);
    const Engine::Vec2 finish = LocalPoint(finishTrans);
    myAct = std::move(act);
    completedAct = std::move(_completedAct);
    gameObject()->SetActive(true);
    RandomItemPos(start, finish, amountItem);
}

// Parks the spare rectangle on the target, then moves it back under the effect with its world
// place kept, so that its anchored position reads in the effect's coordinates. Both end points go
// through the same rectangle, one after the other. A missing rectangle or target gives a default
// point.
Engine::Vec2 RewardEffectController::LocalPoint(Engine::Transform* target) {
    if (!tempRect || !target) return {};
    tempRect->SetParent(target, false);
    tempRect->SetAnchoredPosition({0, 0});
    tempRect->SetParent(transform(), true);
    return tempRect->anchoredPosition();
}

// The first coin may sit anywhere in the band; after it, a coin takes the band on the other side of
// its neighbour's radius, alternating when both sides have room.
float RewardEffectController::NextRadius() {
    if (lastRValue < 0) return Engine::Random::Range(MIN_DIS, MAX_DIS);
    const float last = lastRValue;
    // With these limits a radius above 220 leaves room below and one under 230 leaves room above.
    // After 150 the next is drawn from 270 to 350, after 300 from 100 to 180; only between 220 and
    // 230 are both sides open.
    const bool hasLower = last - R_DIS > MIN_DIS;
    const bool hasUpper = last + R_DIS < MAX_DIS;
    const float lower = hasLower ? Engine::Random::Range(MIN_DIS, last - R_DIS) : -1;
    const float upper = hasUpper ? Engine::Random::Range(last + R_DIS, MAX_DIS) : -1;
    if (hasUpper && !hasLower) {
        isInf = false;
        return upper;
    }
    if (hasLower && !hasUpper) {
        isInf = true;
        return lower;
    }
    if (hasLower && hasUpper) {
        isInf = !isInf;
        return isInf ? upper : lower;
    }
    return -1;
}

void RewardEffectController::RandomItemPos(Engine::Vec2 startPos, Engine::Vec2 targetPos, int amountItem) {
    float first = 9999;
    float last = 0;
    lastRValue = -1;
    isInf = true;
    float angle = static_cast<float>(Engine::Random::Range(0, MAX_START_ANGLE));
    for (std::size_t k = 0; k < lstItem.size(); ++k) {
        RewardEffectItem* coin = lstItem[k];
        if (!coin) continue;
        // The index counts empty slots too, so a null entry uses up one of the amountItem places.
        if (static_cast<int>(k) >= amountItem) {
            coin->gameObject()->SetActive(false);
            continue;
        }
        const float r = NextRadius();
        const Engine::Vec2 spread{r * std::cos(angle * DEG_TO_RAD), r * std::sin(angle * DEG_TO_RAD)};
        coin->SetData(startPos, spread, targetPos);
        coin->StartMoving();
        const float arrival = coin->GetDelayTime() + coin->GetTime1() + coin->GetTime2();
        first = std::min(first, arrival);
        last = std::max(last, arrival);
        angle += Engine::Random::Range(MIN_ANGLE_STEP, MAX_ANGLE_STEP);
        lastRValue = r;
    }
    if (first > last) first = last;  // no coin flew: both ends at once
    Engine::Ref<RewardEffectController> self(this);
    StartDelayAction(first, [self, first, last] {
        RewardEffectController* effect = self.Get();
        if (!effect) return;
        if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("Coin_fly", true);
        if (effect->myAct) effect->myAct(last - first, effect->currentValue, effect->targetValue);
    });
    StartDelayAction(last, [self] {
        RewardEffectController* effect = self.Get();
        if (!effect) return;
        if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->StopSound("Coin_fly");
        // Copied and called last: the callback may start the effect again, which replaces
        // completedAct and shows the object this task has just hidden.
        CallBack done = effect->completedAct;
        effect->gameObject()->SetActive(false);
        if (done) done();
    });
}

void RewardEffectController::StartDelayAction(float time, CallBack act) {
    StartTask(DelayAction(time, std::move(act)));
}

// The argument's type picks the unit: 1 waits one frame, 1.0f one second.
void RewardEffectController::StartDelayAction(int frame, CallBack act) {
    StartTask(DelayFrames(frame, std::move(act)));
}

// The callback is taken by value, so it lives in the task for the whole wait.
Engine::Task RewardEffectController::DelayAction(float time, CallBack act) {
    if (time > 0) co_await Engine::Wait::Seconds(time);
    if (act) act();
}

Engine::Task RewardEffectController::DelayFrames(int frame, CallBack act) {
    for (int i = 0; i < frame; ++i) co_await Engine::Wait::EndOfFrame();
    if (act) act();
}

}  // namespace CoreUI
