/*
 * Points at a target with a hand that swings back and forth over an optional dark cover.
 * StartGuiding resets the hand and cover, then starts the swing once the cover has darkened, or at
 * once when there is no cover image. Each swing's completion starts the opposite one, so the
 * motion goes on until Cancel kills the tween.
 */
#include "core/ui/UIGuideController.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void UIGuideController::Awake() {
    // The callbacks hold a Ref instead of a bare this, so one that fires after the guide is
    // destroyed finds null and does nothing.
    Engine::Ref<UIGuideController> self(this);
    cancelEvent.AddListener([self] {
        if (UIGuideController* guide = self.Get()) guide->Cancel();
    });
}

void UIGuideController::StartGuiding(Engine::GameObject* target, Engine::Vec2 _start, Engine::Vec2 _end, float _angle,
                                     float _duration, bool isShowDark) {
    Engine::Transform* guide = transform();
    guide->SetAsLastSibling();
    if (target) target->transform()->SetParent(guide, true);
    // Parenting the target may have put it after the hand, so the hand is made last again to stay
    // in front.
    if (handRect) handRect->SetAsLastSibling();

    if (handRect) Engine::Tween::Kill(handRect);
    if (darkImg) Engine::Tween::Kill(darkImg);
    const auto* targetRect = target ? dynamic_cast<const Engine::RectTransform*>(target->transform()) : nullptr;
    // With the target's anchors and pivot on the hand, _start and _end, used as anchored
    // positions, are measured the way the target's own position is.
    if (handRect && targetRect) {
        handRect->SetAnchorMin(targetRect->anchorMin());
        handRect->SetAnchorMax(targetRect->anchorMax());
        handRect->SetPivot(targetRect->pivot());
    }
    startPos = _start;
    endPos = _end;
    duration = _duration;
    if (handRect) {
        handRect->SetLocalEulerAngles({0, 0, _angle});
        handRect->gameObject()->SetActive(false);
    }
    if (darkImg) {
        darkImg->SetColor(Engine::Color{0, 0, 0, 0});
        darkImg->SetEnabled(isShowDark);
    }
    gameObject()->SetActive(true);

    Engine::Ref<UIGuideController> self(this);
    auto swing = [self] {
        UIGuideController* me = self.Get();
        if (!me || !me->handRect) return;
        me->handRect->gameObject()->SetActive(true);
        me->MoveFromStartPos();
    };
    if (darkImg)
        Engine::Tween::Fade(darkImg, DARK_ALPHA, DARK_SECONDS).OnComplete(swing);
    else
        swing();
}

void UIGuideController::Swing(Engine::Vec2 from, Engine::Vec2 to, bool forward) {
    if (!handRect) return;
    handRect->SetAnchoredPosition(from);
    Engine::Ref<UIGuideController> self(this);
    // duration covers one direction: with 1 second, the hand is back at its start after 2.
    Engine::Tween::AnchorPos(handRect, to, duration).OnComplete([self, forward] {
        UIGuideController* me = self.Get();
        if (!me) return;
        if (forward)
            me->MoveFromEndPos();
        else
            me->MoveFromStartPos();
    });
}

void UIGuideController::MoveFromStartPos() { Swing(startPos, endPos, true); }
void UIGuideController::MoveFromEndPos() { Swing(endPos, startPos, false); }

void UIGuideController::Cancel() {
    if (handRect) {
        Engine::Tween::Kill(handRect);
        handRect->gameObject()->SetActive(false);
    }
    Engine::Ref<UIGuideController> self(this);
    auto hide = [self] {
        if (UIGuideController* me = self.Get()) me->gameObject()->SetActive(false);
    };
    if (darkImg) {
        // A cancel can come while the cover is still darkening; completing that fade would show
        // the hand again, so it is killed before the fade out starts.
        Engine::Tween::Kill(darkImg);
        Engine::Tween::Fade(darkImg, 0.0f, DARK_SECONDS).OnComplete(hide);
    } else {
        hide();
    }
}

}  // namespace CoreUI
