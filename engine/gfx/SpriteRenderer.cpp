/*
 * Draws a sprite through its object's transform, either at its natural size or nine-sliced to a
 * chosen one. Culling bounds and drawing share the same matrix and local rectangle, so they agree
 * on where the picture lies.
 */
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/gfx/Draw.h"
#include "engine/object/Transform.h"

namespace Engine {

Vec2 SpriteRenderer::size() const {
    // Without a sprite there is no natural size, so the stored sliced size is returned.
    if (mode == SpriteDrawMode::Sliced || !spriteRef) return slicedSize;
    return spriteRef->size();
}

Rect SpriteRenderer::LocalBounds() const {
    if (!spriteRef) return {};
    if (mode == SpriteDrawMode::Simple) return spriteRef->LocalBounds();
    const Vec2 pivot = spriteRef->pivot();
    return {-pivot.x * slicedSize.x, -pivot.y * slicedSize.y, slicedSize.x, slicedSize.y};
}

namespace {
// Local sprite units to target pixels, flips included.
Affine2D ToTarget(const SpriteRenderer& r, const Affine2D& worldToTarget) {
    const Affine2D flip{r.flipX() ? -1.0f : 1.0f, 0, 0, r.flipY() ? -1.0f : 1.0f, 0, 0};
    // The rightmost factor applies first: the flip mirrors about the local origin, which is the
    // pivot, so flipping leaves the pivot in place.
    return worldToTarget * r.transform()->WorldMatrix() * flip;
}
}  // namespace

std::optional<Rect> SpriteRenderer::TargetBounds(const Affine2D& worldToTarget) const {
    return ToTarget(*this, worldToTarget).MapBounds(LocalBounds());
}

void SpriteRenderer::DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) {
    // Precondition: a sprite is set.
    const Sprite& sprite = *spriteRef;
    DrawOptions options;
    options.clip = clip;
    const Affine2D m = ToTarget(*this, worldToTarget);
    if (mode == SpriteDrawMode::Sliced)
        Draw::Sliced(sprite.texture().get(), sprite.rect(), sprite.border(), 1.0f / sprite.pixelsPerUnit(),
                     LocalBounds(), m, tint, options);
    else
        Draw::Quad(sprite.texture().get(), sprite.rect(), LocalBounds(), m, tint, options);
}

}  // namespace Engine
