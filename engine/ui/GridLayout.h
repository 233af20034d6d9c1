#pragma once
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

// Lays the active children of an element out in rows of `columns` cells of one size, left to
// right and top to bottom, the block of columns centred across the element; with fitContent the
// element grows downwards to hold every row (the content of a scrolling grid). Hidden children
// leave no hole, and a grid that shows fewer items is shorter. Arranged by the canvas pass every
// frame, as LayoutGroup is.
class GridLayout : public Component {
public:
    int columns = 3;
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = true;

    // Places the children now (the canvas pass calls it; code that reads positions at once may too).
    void Arrange();
};

}  // namespace Engine
