#pragma once
#include <array>

#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"

namespace Engine {

class Canvas;

// The transform of an interface element: a rectangle placed relative to its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 its lower-left corner, 1,1 its upper-right);
// the element's size is the distance between the anchors plus `sizeDelta`, and its pivot (a fraction
// of its own rectangle) sits at `anchoredPosition` from the anchor point. The local origin of the
// element is its pivot, so scale and rotation turn about it.
//
// The plain transform's localPosition stays the truth the matrices read: every change here, and every
// change of the parent's rectangle, is written back into it. A direct write of localPosition (a local
// move tween, a re-parent that keeps the world position) is taken over into anchoredPosition.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    bool IsRectTransform() const override { return true; }
    const RectTransform* AsRect() const override { return this; }

    Vec2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vec2 value);
    Vec2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vec2 value);
    Vec2 pivot() const { return pivotPoint; }
    // Changes the pivot and keeps the anchored position, so the rectangle moves (as authored layouts do).
    void SetPivot(Vec2 value);
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);
    Vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 value);
    Vec2 sizeDelta() const { return deltaSize; }
    void SetSizeDelta(Vec2 value);
    // Makes the rectangle `size` long along one axis whatever the anchors are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to the parent's rectangle (anchors 0..1, no size delta, centred).
    void StretchToParent();

    // The rectangle in local space: its lower-left corner relative to the pivot, and its size.
    Rect rect() const;
    // Corners in the parent chain's space (canvas units for a screen canvas, world units for a
    // world-space canvas): lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    std::array<Vec2, 4> GetLocalCorners() const;

    // The canvas this element is drawn by (the outermost one above it), or null.
    Canvas* canvas() const;
    // Local to target pixels (bottom-left origin), the mapping used for drawing and hit tests.
    Affine2D LocalToScreenMatrix() const;
    // A window pixel (bottom-left origin) in this rectangle's local space; false when the element is
    // not on a canvas or its mapping is degenerate.
    bool ScreenPointToLocal(Vec2 screenPoint, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Brings localPosition up to date with the anchored position and the parent's rectangle. The
    // interface passes call it top-down each frame; accessors call it on their own.
    void ApplyLayout() const;
    // The same when the parent's rectangle is already known (the top-down pass).
    void ApplyLayout(const Rect& parentRect) const;
    // The rectangle this element would have inside a parent rectangle.
    Rect ComputeRect(const Rect& parentRect) const;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    void Absorb(const Rect& parentRect) const;
    // Every setter: take over any direct localPosition write made against the old layout, make the
    // change, lay the element out again.
    template <class Change>
    void ChangeLayout(Change&& change) {
        const Rect pr = ParentRect();
        Absorb(pr);
        change();
        ApplyLayout(pr);
    }

    Vec2 minAnchor{0.5f, 0.5f};
    Vec2 maxAnchor{0.5f, 0.5f};
    Vec2 pivotPoint{0.5f, 0.5f};
    Vec2 deltaSize{100, 100};
    // Layout state kept in step with localPosition; mutable because reading a value may first have to
    // take over a direct write of localPosition.
    mutable Vec2 anchoredPos;
    mutable Vec2 appliedReference;
    mutable Vec2 appliedLocal;
    mutable ObjectId appliedParent;
    mutable bool applied = false;
};

}  // namespace Engine
