#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Component.h"

namespace Engine {

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at its object's transform in the world. Draw order: sortingLayerID (lower first),
// then sortingOrder (lower first), then tree order (depth first, parents before children, siblings in
// order) for equal values.
class SpriteRenderer : public Component, public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return spriteRef; }
    void SetSprite(std::shared_ptr<Sprite> value) { spriteRef = std::move(value); }

    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    float alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }

    // Mirror around the pivot.
    bool flipX() const { return mirrorX; }
    void SetFlipX(bool value) { mirrorX = value; }
    bool flipY() const { return mirrorY; }
    void SetFlipY(bool value) { mirrorY = value; }

    // Sliced: the sprite's border keeps its size and the picture covers `size` (world units).
    SpriteDrawMode drawMode() const { return mode; }
    void SetDrawMode(SpriteDrawMode value) { mode = value; }
    Vec2 size() const;
    void SetSize(Vec2 value) { slicedSize = value; }

    // The drawn rectangle in local units (pivot at the origin), before flips.
    Rect LocalBounds() const;

    bool HasContent() const override { return spriteRef && spriteRef->texture() && tint.a > 0; }
    std::optional<Rect> TargetBounds(const Affine2D& worldToTarget) const override;
    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override;

private:
    std::shared_ptr<Sprite> spriteRef;
    Color tint = Color::White();
    bool mirrorX = false;
    bool mirrorY = false;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Vec2 slicedSize{1, 1};
};

}  // namespace Engine
