#pragma once
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

// A tap target. onClick runs when the pointer is released over the button after a press that began
// on it, while the button is interactable; a press that turns into a drag (of a scroll view around
// it) clicks nothing. While held it tints its graphic (and scales, when pressedScale is set).
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return clicked; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;

    // Raises onClick as a tap would (the test harness's "tap a named button").
    void Press();

private:
    UIEvent<> clicked;
};

}  // namespace Engine
