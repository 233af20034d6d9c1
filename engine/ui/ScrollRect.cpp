/*
 * Moves a content rectangle inside a viewport by drag, wheel, coasting speed or normalized
 * position. These moves rest on UpdateBounds, which measures both rectangles in the viewport's
 * local space; for drag, wheel and coasting, CalculateOffset then gives the correction that closes
 * a gap at an edge. The drag handlers place the content relative to a start recorded in
 * OnBeginDrag, while LateUpdate derives a speed from that motion, coasts or springs back once the
 * drag is over, and raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// The reference overload lets LateUpdate write one component in place; temporaries such as
// cb.size() bind to the const one below.
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance of content pulled past its edge: the further it goes, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize but stays below it, with the sign of the pull: in a 100-unit view a pull
    // of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the classic game-programming smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result has passed the target from either side; landing on it and dropping the
    // speed prevents swinging around the edge.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::content() const { return contentRef.Get(); }
void ScrollRect::SetContent(RectTransform* rect) { contentRef = Ref<RectTransform>(rect); }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewportRef.Get()) return v;
    return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}
void ScrollRect::SetViewport(RectTransform* rect) { viewportRef = Ref<RectTransform>(rect); }

bool ScrollRect::UpdateBounds(Bounds& view, Bounds& contentBounds) const {
    const RectTransform* vp = viewport();
    const RectTransform* c = content();
    // Neither box is filled in on failure, so callers must not read them.
    if (!vp || !c) return false;
    const Rect vr = vp->rect();
    view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    // Content corners in viewport space.
    const auto corners = c->GetWorldCorners();
    vp->GetWorldCorners();  // brings the viewport's own placement up to date
    const Affine2D toView = vp->WorldMatrix().Inverse();
    // The box around all four corners, so content rotated against the viewport is still measured
    // by its full extent.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const Vec2& w : corners) {
        const Vec2 p = toView.Apply(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vec2 size = hi - lo, centre = (lo + hi) / 2;
    const Vec2 excess = view.size() - size;
    const Vec2 pivot = c->pivot();
    // With pivot 0, content at 10..50 in a 100-unit view has an excess of 60: the centre moves
    // from 30 to 60 and the box becomes 10..110, its left edge unmoved.
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
    contentBounds = {centre - size / 2, centre + size / 2};
    return true;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 lo = cb.min, hi = cb.max;
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        // Edges are tested after the move: with a view of 0..100 and content at -50..150, a delta
        // of 70 puts the left edge at 20, so the offset is -20.
        if (lo.x > view.min.x)
            offset.x = view.min.x - lo.x;
        else if (hi.x < view.max.x)
            offset.x = view.max.x - hi.x;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        if (hi.y < view.max.y)
            offset.y = view.max.y - hi.y;
        else if (lo.y > view.min.y)
            offset.y = view.min.y - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // A disabled axis keeps its current value, whatever the caller worked out for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.button == 0) contentVelocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    RectTransform* vp = viewport();
    if (event.button != 0 || !isActiveAndEnabled() || !vp || !content()) return;
    // Returning before dragging is set makes OnDrag ignore a drag whose start could not be mapped.
    if (!vp->ScreenPointToLocal(event.position, pointerStartLocal)) return;
    contentStartPosition = content()->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* vp = viewport();
    if (!dragging || event.button != 0 || !isActiveAndEnabled() || !vp || !content()) return;
    Vec2 local;
    if (!vp->ScreenPointToLocal(event.position, local)) return;
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    // Measured from the drag's start, not the last event, so the resistance applied below does not
    // pile up from event to event.
    Vec2 position = contentStartPosition + (local - pointerStartLocal);
    // The bounds belong to the content's current position, so the offset needs the move from
    // there.
    const Vec2 offset = CalculateOffset(view, cb, position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position now sits at the edge, and subtracting lets part of the pull through again:
        // an offset of -100 in a 100-unit view leaves the content about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::ScrollBy(Vec2 screenPoint, Vec2 screenDelta) {
    RectTransform* vp = viewport();
    if (dragging || !isActiveAndEnabled() || !vp || !content()) return;
    if (horizontal && !vertical && screenDelta.x == 0) screenDelta = {-screenDelta.y, 0};
    Vec2 from, to;
    // Mapping both ends turns pixels into viewport units, canvas scale and rotation included.
    if (!vp->ScreenPointToLocal(screenPoint, from) || !vp->ScreenPointToLocal(screenPoint + screenDelta, to)) return;
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    const Vec2 delta = to - from;
    contentVelocity = {0, 0};
    SetContentAnchoredPosition(content()->anchoredPosition() + delta + CalculateOffset(view, cb, delta));
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    // The speed is kept, and LateUpdate coasts on it.
    if (event.button == 0) dragging = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    contentVelocity = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return;
    const float dt = Time::unscaledDeltaTime();
    const Vec2 offset = CalculateOffset(view, cb, {0, 0});
    if (dt > 0) {
        if (!dragging && (offset != Vec2{0, 0} || contentVelocity != Vec2{0, 0})) {
            Vec2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Decided per axis, so one can spring back to its edge while the other coasts.
                if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                    float v = Axis(contentVelocity, axis);
                    Axis(position, axis) =
                        SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Axis(contentVelocity, axis) = v;
                } else if (inertia) {
                    float& v = Axis(contentVelocity, axis);
                    // The power makes the decay independent of frame rate: at 0.135, a speed of
                    // 1000 falls to about 367 after half a second, in one step or many.
                    v *= std::pow(decelerationRate, dt);
                    if (std::fabs(v) < 1) v = 0;
                    Axis(position, axis) += v * dt;
                } else {
                    Axis(contentVelocity, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Corrects the whole step against the bounds measured before it, so coasting ends
                // on the edge within the same frame.
                position += CalculateOffset(view, cb, position - c->anchoredPosition());
            }
            SetContentAnchoredPosition(position);
            // The content has moved; the change test and the stored values below need its new
            // bounds.
            UpdateBounds(view, cb);
        }
        if (dragging && inertia) {
            // The finger's speed, smoothed over a few frames, becomes the coasting speed.
            const Vec2 fresh = (c->anchoredPosition() - prevPosition) / dt;
            // The blend weight is about 0.17 at 60 frames per second and capped at 1 for frames of
            // 0.1 s or longer.
            contentVelocity = Lerp(contentVelocity, fresh, std::min(1.0f, dt * 10));
        }
    }
    const Vec2 now = c->anchoredPosition();
    if (!havePrev || !(view == prevView) || !(cb == prevContent) || now != prevPosition) {
        // The first pass just records. The values stored below were taken before this call, so
        // content moved by a listener counts as a new change in the next pass.
        if (havePrev) changed.Invoke(normalizedPosition());
        prevView = view;
        prevContent = cb;
        prevPosition = now;
        havePrev = true;
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view, cb;
    if (!UpdateBounds(view, cb)) return 0;
    const float hidden = Axis(cb.size(), axis) - Axis(view.size(), axis);
    // Content that fits has nothing hidden to divide by, so the answer is one end or the other.
    if (hidden <= 0.0001f) return Axis(view.min, axis) > Axis(cb.min, axis) ? 1.0f : 0.0f;
    // View 0..100 and content -50..250 hide 200 units, of which 50 lie before the view: 0.25.
    return (Axis(view.min, axis) - Axis(cb.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content();
    Bounds view, cb;
    if (!c || !UpdateBounds(view, cb)) return;
    const float hidden = Axis(cb.size(), axis) - Axis(view.size(), axis);
    // The value is not clamped. With 200 hidden, 0.5 wants the content's lower edge 100 before the
    // view's; 1.5 wants 300, past the end, from where elastic movement springs back.
    const float wantedMin = Axis(view.min, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    const float delta = wantedMin - Axis(cb.min, axis);
    if (std::fabs(delta) < 0.001f) return;
    Axis(position, axis) += delta;
    // Bypasses SetContentAnchoredPosition, so this also moves an axis whose scrolling is switched
    // off.
    c->SetAnchoredPosition(position);
    Axis(contentVelocity, axis) = 0;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }
void ScrollRect::SetNormalizedPosition(Vec2 value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}

}  // namespace Engine
