/*
 * Walks a cursor along the active children to place them one after another, then sizes the element
 * to the cursor's end when fitContent is set. Values are compared before they are set, so an
 * arrangement that already matches is not written again.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::Arrange() {
    GameObject* go = gameObject();
    auto* self = go ? go->transformAs<RectTransform>() : nullptr;
    if (!self) return;
    const bool row = axis == Axis::Horizontal;
    float cursor = paddingStart;
    int placed = 0;
    for (const auto& child : go->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->transformAs<RectTransform>();
        if (!rt) continue;
        // Point anchors at the start of the line, centred across it, so the child keeps its size.
        const Vec2 anchor = row ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
        if (rt->anchorMin() != anchor) rt->SetAnchorMin(anchor);
        if (rt->anchorMax() != anchor) rt->SetAnchorMax(anchor);
        const Vec2 size = rt->sizeDelta();
        const Vec2 pivot = rt->pivot();
        // Added before every child but the first, so no spacing trails the last.
        if (placed++) cursor += spacing;
        // In a row with 10 of padding, a child 40 wide with its pivot at 0.5 goes to 30. Columns
        // count down from the top, hence the minus.
        const Vec2 position = row ? Vec2{cursor + size.x * pivot.x, (pivot.y - 0.5f) * size.y}
                                  : Vec2{(pivot.x - 0.5f) * size.x, -(cursor + size.y * (1 - pivot.y))};
        if (rt->anchoredPosition() != position) rt->SetAnchoredPosition(position);
        cursor += row ? size.x : size.y;
    }
    if (fitContent) {
        const float length = cursor + paddingEnd;
        const auto along = row ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
        const Rect r = self->rect();
        if ((row ? r.width : r.height) != length) self->SetSizeWithCurrentAnchors(along, length);
    }
}

}  // namespace Engine
