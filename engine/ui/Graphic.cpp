/*
 * Gives visible elements a rectangle transform on Awake, tests hits against that rectangle and
 * multiplies together the colours used for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->transformAs<RectTransform>() : nullptr;
}

void Graphic::Awake() {
    if (gameObject() && !rectTransform()) gameObject()->ReplaceTransform<RectTransform>();
}

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    // Without a rectangle transform the element cannot be hit.
    return rt && rt->rect().Contains(local);
}

Color Graphic::FinalColor(const GraphicDrawContext& context) const { return tint * transition * context.multiplier; }

}  // namespace Engine
