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
    // A picture still on its way (its texture pending) leaves the one shown before on screen until
    // it arrives, so changing a picture never blinks; a first picture shows nothing until then.
    void SetSprite(std::shared_ptr<Sprite> value);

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

    bool HasContent() const override { return Drawn() && tint.a > 0; }
    std::optional<Rect> TargetBounds(const Affine2D& worldToTarget) const override;
    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override;

private:
    // What is drawn: the sprite once its pixels are in, else the one it replaced, else nothing.
    const Sprite* Drawn() const;
    Rect BoundsOf(const Sprite& sprite) const;

    std::shared_ptr<Sprite> spriteRef;
    mutable std::shared_ptr<Sprite> standIn;  // let go once the new picture is in
    Color tint = Color::White();
    bool mirrorX = false;
    bool mirrorY = false;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Vec2 slicedSize{1, 1};
};

}  // namespace Engine
