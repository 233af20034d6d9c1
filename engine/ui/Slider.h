#pragma once
#include "engine/object/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue (0..1 unless set) shown as a fill: the fill rectangle's
// anchors span the part of its parent that the value covers, and the handle, if any, sits at its end.
// Mostly a progress display, so it is not interactable unless made so; an interactable slider jumps
// to a press and follows the drag.
class Slider : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider();

    float value() const { return current; }
    // Clamped to the range; raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return low; }
    float maxValue() const { return high; }
    void SetRange(float minValue, float maxValue);

    Direction direction() const { return dir; }
    void SetDirection(Direction value);
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    UIEvent<float>& onValueChanged() { return changed; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

protected:
    void Awake() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);
    bool horizontal() const { return dir == Direction::LeftToRight || dir == Direction::RightToLeft; }
    bool reversed() const { return dir == Direction::RightToLeft || dir == Direction::TopToBottom; }

    float current = 0;
    float low = 0;
    float high = 1;
    Direction dir = Direction::LeftToRight;
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    UIEvent<float> changed;
};

}  // namespace Engine
