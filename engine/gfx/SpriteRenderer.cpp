#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>

#include "engine/gfx/Draw.h"
#include "engine/object/Transform.h"

namespace Engine {

Vec2 SpriteRenderer::size() const {
    if (mode == SpriteDrawMode::Sliced || !spriteRef) return slicedSize;
    return spriteRef->size();
}

namespace {
bool Ready(const Sprite* sprite) { return sprite && sprite->texture() && !sprite->texture()->pending(); }
}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value) {
    const bool waits = value && value->texture() && value->texture()->pending();
    if (!waits)
        standIn.reset();
    else if (Ready(spriteRef.get()))
        standIn = spriteRef;
    spriteRef = std::move(value);
}

const Sprite* SpriteRenderer::Drawn() const {
    if (!spriteRef || !spriteRef->texture()) return nullptr;
    if (!spriteRef->texture()->pending()) {
        // Runs in a const method, hence the mutable field: the first query after arrival releases
        // the old picture.
        standIn.reset();
        return spriteRef->texture()->failed() ? nullptr : spriteRef.get();
    }
    return Ready(standIn.get()) ? standIn.get() : nullptr;
}

Rect SpriteRenderer::BoundsOf(const Sprite& sprite) const {
    if (mode == SpriteDrawMode::Simple) return sprite.LocalBounds();
    const Vec2 pivot = sprite.pivot();
    // With pivot (0.5, 0.5) and a size of 4 by 2 this gives x -2, y -1, width 4, height 2.
    return {-pivot.x * slicedSize.x, -pivot.y * slicedSize.y, slicedSize.x, slicedSize.y};
}

Rect SpriteRenderer::LocalBounds() const { return spriteRef ? BoundsOf(*spriteRef) : Rect{}; }

namespace {
// Local sprite units to target pixels, flips included.
Affine2D ToTarget(const SpriteRenderer& r, const Affine2D& worldToTarget) {
    const Affine2D flip{r.flipX() ? -1.0f : 1.0f, 0, 0, r.flipY() ? -1.0f : 1.0f, 0, 0};
    // The flip is applied first, in local space where the pivot is the origin, so mirroring never
    // moves the pivot.
    return worldToTarget * r.transform()->WorldMatrix() * flip;
}
}  // namespace

std::optional<Rect> SpriteRenderer::TargetBounds(const Affine2D& worldToTarget) const {
    const Sprite* drawn = Drawn();
    return ToTarget(*this, worldToTarget).MapBounds(drawn ? BoundsOf(*drawn) : LocalBounds());
}

void SpriteRenderer::DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) {
    const Sprite* drawn = Drawn();
    if (!drawn) return;
    const Sprite& sprite = *drawn;
    DrawOptions options;
    options.clip = clip;
    const Affine2D m = ToTarget(*this, worldToTarget);
    if (mode == SpriteDrawMode::Sliced)
        Draw::Sliced(sprite.texture().get(), sprite.rect(), sprite.border(), 1.0f / sprite.pixelsPerUnit(),
                     BoundsOf(sprite), m, tint, options);
    else
        Draw::Quad(sprite.texture().get(), sprite.rect(), BoundsOf(sprite), m, tint, options);
}

}  // namespace Engine
