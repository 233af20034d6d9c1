/*
 * Repeats a swipe by letting each stroke start the next from its completion. Show sets angle and
 * time and enters the loop; Hide breaks it by killing the tween.
 */
#include "screens/hud/SwipeGuideUIController.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace CoreUI {

void SwipeGuideUIController::Show(float angleHand, float _duration) {
    if (!handRect) return;
    // Stops the old loop, or two would move the hand at once.
    Engine::Tween::Kill(handRect);
    duration = _duration;
    handRect->SetLocalEulerAngles({0, 0, angleHand});
    gameObject()->SetActive(true);
    Loop();
}

void SwipeGuideUIController::Loop() {
    if (!handRect) return;
    handRect->SetAnchoredPosition(beginPos);
    Engine::Ref<SwipeGuideUIController> self(this);
    // With a duration of 1, one round takes 1.5 seconds.
    Engine::Tween::AnchorPos(handRect, endPos, duration).SetDelay(REST_SECONDS).OnComplete([self] {
        if (SwipeGuideUIController* guide = self.Get()) guide->Loop();
    });
}

void SwipeGuideUIController::Hide() {
    if (handRect) Engine::Tween::Kill(handRect);
    gameObject()->SetActive(false);
}

}  // namespace CoreUI
