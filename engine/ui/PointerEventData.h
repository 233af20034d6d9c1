#pragma once
#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"

namespace Engine {

// One pointer's state as the event system hands it to the handlers. Positions are window pixels with
// the origin at the lower left, as Input reports them.
struct PointerEventData {
    Vec2 position;
    // Movement since the previous frame.
    Vec2 delta;
    Vec2 pressPosition;
    int button = 0;
    // The raycast target under the pointer this frame.
    Ref<GameObject> pointerCurrentRaycast;
    // The raycast target the press landed on, and the handlers that took the press and the drag.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler of the potential drag may turn this off to get drag events from the first pixel
    // (sliders do).
    bool useDragThreshold = true;
};

}  // namespace Engine
