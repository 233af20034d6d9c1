/*
 * Shows the press on button 0 and fires the click through Press, which checks the state afresh
 * because it may change while held.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerDown(PointerEventData& event) {
    if (event.button != 0 || !IsInteractable()) return;
    SetPressed(true);
}

void Button::OnPointerUp(PointerEventData& /*event*/) { SetPressed(false); }

void Button::OnPointerClick(PointerEventData& event) {
    if (event.button != 0) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    clicked.Invoke();
}

}  // namespace Engine
