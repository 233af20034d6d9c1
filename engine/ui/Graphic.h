#pragma once
#include <optional>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

class RectTransform;

// What a canvas hands a graphic to draw it: the element's local space (pivot at the origin, units of
// its rectangle) to target pixels, the colour its groups and transitions multiply in, and the clip
// of the masks above it.
struct GraphicDrawContext {
    Affine2D toScreen;
    Color multiplier = Color::White();
    std::optional<Rect> clip;
};

// Base of the visible interface elements. It keeps the authored colour and the raycast flag; the
// colour a button's press tint adds is kept apart so game code that sets the colour and the button's
// feedback never overwrite each other.
class Graphic : public Component {
public:
    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    // Whether the pointer can hit this element (and so stop it reaching what lies below).
    bool raycastTarget() const { return raycast; }
    void SetRaycastTarget(bool value) { raycast = value; }

    RectTransform* rectTransform() const;

    // Multiplied into the colour when drawing; owned by the selectable that drives this graphic.
    Color transitionTint() const { return transition; }
    void SetTransitionTint(Color value) { transition = value; }

    virtual void Draw(const GraphicDrawContext& context) = 0;
    // A hit at `local` (the element's local space). The whole rectangle by default.
    virtual bool HitTest(Vec2 local) const;

protected:
    // Interface elements live on rectangle transforms; one is put in place when missing.
    void Awake() override;
    Color FinalColor(const GraphicDrawContext& context) const;

private:
    Color tint = Color::White();
    Color transition = Color::White();
    bool raycast = true;
};

}  // namespace Engine
