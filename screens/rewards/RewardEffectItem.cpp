/*
 * Moves one coin in two tweened legs. SetData places it, draws a random delay and derives both
 * durations from the distances; StartMoving then uses those values, so it must come second. The
 * first leg's completion starts the second, and the second's hides the coin until SetData shows it
 * again.
 */
#include "screens/rewards/RewardEffectItem.h"

#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace CoreUI {

Engine::RectTransform* RewardEffectItem::Rect() {
    return myRect ? myRect : dynamic_cast<Engine::RectTransform*>(transform());
}

void RewardEffectItem::SetData(Engine::Vec2 startPos, Engine::Vec2 _pos1, Engine::Vec2 _pos2) {
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    Engine::Tween::Kill(rect->gameObject());
    rect->SetAnchoredPosition(startPos);
    rect->SetLocalScale({0, 0, 0});
    pos1 = _pos1;
    pos2 = _pos2;
    delayTime = Engine::Random::Range(MIN_DELAY, MAX_DELAY);
    // A spread of 200 units takes 0.5 seconds and a flight of 1000 units 0.45, so the flight is
    // much faster than the pop.
    time1 = Engine::Vec2::Distance(startPos, pos1) * SPREAD_SECONDS_PER_UNIT;
    time2 = Engine::Vec2::Distance(pos2, pos1) * FLIGHT_SECONDS_PER_UNIT;
    size1 = {1, 1, 1};
    rect->gameObject()->SetActive(true);
}

void RewardEffectItem::StartMoving() {
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    Engine::Ref<Engine::RectTransform> self(rect);
    // Growth and spread share delay and duration, so the coin reaches full size as it reaches its
    // spread point.
    Engine::Tween::Scale(rect, size1, time1).SetDelay(delayTime);
    // The flight leg's values are copied: the coin may be set up again before this leg starts.
    const Engine::Vec3 flightSize = size2;
    const Engine::Vec2 finish = pos2;
    const float flight = time2;
    Engine::Tween::AnchorPos(rect, pos1, time1).SetDelay(delayTime).OnComplete([self, flightSize, finish, flight] {
        Engine::RectTransform* coin = self.Get();
        if (!coin) return;
        Engine::Tween::Scale(coin, flightSize, flight).SetDelay(REST_SECONDS);
        Engine::Tween::AnchorPos(coin, finish, flight).SetDelay(REST_SECONDS).OnComplete([self] {
            if (Engine::RectTransform* landed = self.Get()) landed->gameObject()->SetActive(false);
        });
    });
}

}  // namespace CoreUI
