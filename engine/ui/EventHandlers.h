#pragma once
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Pointer events a component receives by deriving from the matching interface. An event goes to the
// raycast target under the pointer, or, when that object does not handle it, to the nearest parent
// that does: a drag that starts on a button inside a scroll view scrolls the view.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // To the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // A release over the object that took the press, unless a drag took the pointer in between.
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    // At the press, to the object that will get the drag should one start.
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Each frame the pointer moves while dragging.
    virtual void OnDrag(PointerEventData& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace Engine
