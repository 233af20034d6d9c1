#pragma once
#include "engine/base/Subsystem.h"
#include "engine/base/Math.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class GameObject;

// Turns the primary pointer into interface events. Once a frame, after Input::BeginFrame and before
// the behaviours' Update, Process() finds the topmost raycast target under the pointer and sends, as
// mobile players expect:
//   press    -> OnPointerDown (and OnInitializePotentialDrag to the object that would be dragged);
//   movement -> once the pointer has travelled dragThreshold pixels from the press, OnBeginDrag and
//               then OnDrag each frame it moves; a drag taken by another object than the one
//               pressed (a scroll view around a button) cancels the press: OnPointerUp, no click;
//   release  -> OnPointerUp to the pressed object, OnPointerClick when the release is over the same
//               object that took the press, then OnEndDrag.
// Each event goes to the nearest object at or above the target that handles it.
class EventSystem {
public:
    static void Process();

    // Whether the pointer was over a raycast target at the last Process (game code asks this
    // before treating a touch as a touch of the world).
    static bool IsPointerOverUI();
    // The topmost raycast target at a window pixel, laying out the canvases first; null when none.
    static GameObject* Raycast(Vec2 screenPoint);
    // The raycast target under the pointer at the last Process.
    static GameObject* currentRaycast();
    // The pointer's event state (the press and drag in progress).
    static const PointerEventData& pointer();
    // True when `node` is `ancestor` or lies below it.
    static bool IsUnder(const GameObject* node, const GameObject* ancestor);

    // The mouse wheel, in window pixels (the window's events queue it): at the next Process the scroll
    // view under the pointer moves as a drag of that length would.
    static void QueueScroll(Vec2 screenDelta);

    // Pixels the pointer must travel from its press before a drag starts.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // A disabled event system sends nothing; disabling it in the middle of a press cancels the press
    // (OnPointerUp, OnEndDrag) at the next Process.
    static bool enabled();
    static void SetEnabled(bool value);

    // Forgets the press in progress without sending anything (tests, scene teardown).
    static void Reset();
    static SubsystemEntry Subsystem();
};

}  // namespace Engine
