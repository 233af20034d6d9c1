/*
 * Places an element's active children in equal cells and can fit the element's height to the rows.
 * The cell index counts only the children actually placed, and setters are called only for values
 * that differ.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void GridLayout::Arrange() {
    GameObject* go = gameObject();
    auto* self = go ? go->transformAs<RectTransform>() : nullptr;
    if (!self) return;
    // At least one column, which also keeps the divisions below from dividing by zero.
    const int perRow = std::max(1, columns);
    const float blockWidth = perRow * cellSize.x + (perRow - 1) * spacing.x;
    int placed = 0;
    for (const auto& child : go->children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->transformAs<RectTransform>();
        if (!rt) continue;
        // Anchored at the top centre, so the block stays centred however wide the element is.
        const Vec2 anchor{0.5f, 1};
        if (rt->anchorMin() != anchor) rt->SetAnchorMin(anchor);
        if (rt->anchorMax() != anchor) rt->SetAnchorMax(anchor);
        if (rt->sizeDelta() != cellSize) rt->SetSizeDelta(cellSize);
        const int column = placed % perRow, row = placed / perRow;
        ++placed;
        const Vec2 pivot = rt->pivot();
        const float left = -blockWidth / 2 + column * (cellSize.x + spacing.x);
        const float top = paddingTop + row * (cellSize.y + spacing.y);
        // The pivot's place inside the cell, with y pointing up. With 3 columns of 200 x 200, no
        // spacing or padding and a centred pivot, the fifth child (column 1, row 1) lands at (0,
        // -300).
        const Vec2 position{left + cellSize.x * pivot.x, -(top + cellSize.y * (1 - pivot.y))};
        if (rt->anchoredPosition() != position) rt->SetAnchoredPosition(position);
    }
    if (fitContent) {
        // Rounds up: 7 children in 3 columns need 3 rows. With none placed, only the padding
        // remains.
        const int rows = (placed + perRow - 1) / perRow;
        const float height = paddingTop + rows * cellSize.y + std::max(0, rows - 1) * spacing.y + paddingBottom;
        if (self->rect().height != height) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
}

}  // namespace Engine
