#pragma once
#include "engine/object/Component.h"

namespace Engine {

// Lines up the active children of an element in a row (left to right) or a column (top to bottom),
// each at its own size, with padding at both ends and spacing between; with fitContent the element
// grows along the line to hold them all (the content of a scrolling list). Children are centred across
// the line. Arranged by the canvas pass every frame, so showing or hiding an item closes the gap.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    float spacing = 0;
    float paddingStart = 0;  // left of a row, top of a column
    float paddingEnd = 0;
    bool fitContent = true;

    // Places the children now (the canvas pass calls it; code that reads positions at once may too).
    void Arrange();
};

}  // namespace Engine
