#include "engine/gfx/SpriteRenderer.h"

namespace Engine {

Vec2 SpriteRenderer::size() const {
    if (mode == SpriteDrawMode::Sliced || !spriteRef) return slicedSize;
    return spriteRef->size();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!spriteRef) return {};
    if (mode == SpriteDrawMode::Simple) return spriteRef->LocalBounds();
    const Vec2 pivot = spriteRef->pivot();
    return {-pivot.x * slicedSize.x, -pivot.y * slicedSize.y, slicedSize.x, slicedSize.y};
}

}  // namespace Engine
