#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {

class Graphic;

// Base of the widgets the player operates (buttons, sliders). Interactable only when its own flag
// and every canvas group above it allow it. It shows its state by tinting its target graphic (the
// graphic on the same object unless set) and, while pressed, by a visual scale of its subtree that
// never touches the transform, so it cannot fight the game's own scale tweens.
class Selectable : public Behaviour {
public:
    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // The flag and the canvas groups above; what the event handlers check.
    bool IsInteractable() const;

    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    Color normalColor = Color::White();
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    // 1 = no scale feedback.
    float pressedScale = 1.0f;

    // Pressed and the pointer still over it.
    bool isPressed() const;
    // Scale applied to the subtree when drawing.
    float visualScale() const { return isPressed() && IsInteractable() ? pressedScale : 1.0f; }

    // Brings the target graphic's tint up to date with the state (the canvas calls it when drawing).
    void RefreshTransition();

protected:
    void SetPressed(bool value);
    void OnDisable() override;

private:
    Ref<Graphic> target;
    bool interactableFlag = true;
    bool pressedFlag = false;
};

}  // namespace Engine
