/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rectangles.
 * Value setters and pointer input alike end in Set, which clamps, updates the anchors and then
 * notifies. A press or drag is mapped onto the track as a fraction, turned round for reversed
 * directions, and scaled back to the range.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Slider::Slider() {
    // A bar the player can drag by accident is worse than one that has to be switched on.
    SetInteractable(false);
}

void Slider::Awake() { UpdateVisuals(); }

float Slider::normalizedValue() const { return high > low ? (current - low) / (high - low) : 0.0f; }

void Slider::SetNormalizedValue(float value) { SetValue(Lerp(low, high, Clamp01(value))); }

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetRange(float minValue, float maxValue) {
    low = std::min(minValue, maxValue);
    high = std::max(minValue, maxValue);
    Set(current, true);
}

void Slider::Set(float value, bool notify) {
    const float clamped = std::clamp(value, low, high);
    const bool differs = clamped != current;
    current = clamped;
    // Done even when the value is unchanged, because SetRange can move the fill under it: 5 covers
    // half of 0..10 but a quarter of 0..20. Listeners run last and find the new value in place.
    UpdateVisuals();
    if (differs && notify) changed.Invoke(current);
}

void Slider::SetDirection(Direction value) {
    dir = value;
    UpdateVisuals();
}

RectTransform* Slider::fillRect() const { return fill.Get(); }
void Slider::SetFillRect(RectTransform* rect) {
    fill = Ref<RectTransform>(rect);
    UpdateVisuals();
}
RectTransform* Slider::handleRect() const { return handle.Get(); }
void Slider::SetHandleRect(RectTransform* rect) {
    handle = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fill.Get()) {
        Vec2 a0{0, 0}, a1{1, 1};
        float& end = horizontal() ? (reversed() ? a0.x : a1.x) : (reversed() ? a0.y : a1.y);
        // At t = 0.25, left to right spans 0..0.25 and right to left spans 0.75..1.
        end = reversed() ? 1 - t : t;
        f->SetAnchorMin(a0);
        f->SetAnchorMax(a1);
    }
    if (RectTransform* h = handle.Get()) {
        Vec2 a0 = h->anchorMin(), a1 = h->anchorMax();
        const float at = reversed() ? 1 - t : t;
        if (horizontal()) {
            a0.x = a1.x = at;
        } else {
            a0.y = a1.y = at;
        }
        h->SetAnchorMin(a0);
        h->SetAnchorMax(a1);
    }
}

void Slider::FollowPointer(Vec2 screenPoint) {
    // The track is the fill's parent (the fill area), else the handle's, else the slider itself.
    const RectTransform* track = nullptr;
    // The fill itself cannot serve as the track, since its length changes with the value.
    if (RectTransform* f = fill.Get()) track = dynamic_cast<const RectTransform*>(f->parent());
    if (!track)
        if (RectTransform* h = handle.Get()) track = dynamic_cast<const RectTransform*>(h->parent());
    if (!track && gameObject()) track = gameObject()->transformAs<RectTransform>();
    Vec2 local;
    if (!track || !track->ScreenPointToLocal(screenPoint, local)) return;
    const Rect r = track->rect();
    const float length = horizontal() ? r.width : r.height;
    if (length <= 0) return;
    // r.x is measured from the pivot: on a track 200 wide with a centred pivot it is -100, so a
    // local.x of -50 gives 50 / 200 = 0.25.
    float t = horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetPressed(true);
    FollowPointer(event.position);
}

// Not tied to a button or to IsInteractable, so a slider switched off while held still lets go.
void Slider::OnPointerUp(PointerEventData& /*event*/) { SetPressed(false); }

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    if (IsInteractable()) event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    FollowPointer(event.position);
}

}  // namespace Engine
