#pragma once
#include "engine/object/Component.h"

namespace Engine {

// Clips everything below this element to its rectangle (the window-aligned box around it when it is
// rotated), for drawing and for the pointer alike: the viewport of a scroll view.
class RectMask2D : public Component {};

}  // namespace Engine
