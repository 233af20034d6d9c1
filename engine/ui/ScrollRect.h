#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A scroll view: dragging moves the content rectangle inside the viewport along the enabled axes.
// After the finger lifts the content keeps its speed and slows down (inertia); pulled past its
// bounds it stretches with resistance and springs back (elastic), or stops at the edge (clamped).
// Runs on real time, so lists keep scrolling while the game clock is paused.
//
// The content is expected to be a child of the viewport (the usual Viewport/Content pair), so its
// anchored position moves in viewport units.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* rect);
    // The visible window; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect);

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes (roughly) to bring over-pulled content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the speed left after one second of coasting.
    float decelerationRate = 0.135f;

    // Content speed in viewport units per second.
    Vec2 velocity() const { return contentVelocity; }
    void SetVelocity(Vec2 value) { contentVelocity = value; }
    void StopMovement() { contentVelocity = {0, 0}; }

    // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    bool isDragging() const { return dragging; }
    // The mouse wheel: moves the content as a drag of `screenDelta` pixels from `screenPoint` would,
    // stopping at the ends instead of stretching past them. A list that scrolls only sideways takes
    // the wheel's up and down as left and right.
    void ScrollBy(Vec2 screenPoint, Vec2 screenDelta);
    UIEvent<Vec2>& onValueChanged() { return changed; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    bool UpdateBounds(Bounds& view, Bounds& contentBounds) const;
    Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);

    Ref<RectTransform> contentRef;
    Ref<RectTransform> viewportRef;
    Vec2 contentVelocity;
    bool dragging = false;
    Vec2 pointerStartLocal;
    Vec2 contentStartPosition;
    Vec2 prevPosition;
    Bounds prevView, prevContent;
    bool havePrev = false;
    UIEvent<Vec2> changed;
};

}  // namespace Engine
