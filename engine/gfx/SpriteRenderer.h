#pragma once
#include <memory>

#include "engine/base/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/Component.h"

namespace Engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at its object's transform in the world. Draw order: sortingLayerID (lower first),
// then sortingOrder (lower first), then tree order (depth first, parents before children, siblings in
// order) for equal values.
class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& sprite() const { return spriteRef; }
    void SetSprite(std::shared_ptr<Sprite> value) { spriteRef = std::move(value); }

    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    float alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }

    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    int sortingLayerID() const { return layerId; }
    void SetSortingLayerID(int value) { layerId = value; }

    // Mirror around the pivot.
    bool flipX() const { return mirrorX; }
    void SetFlipX(bool value) { mirrorX = value; }
    bool flipY() const { return mirrorY; }
    void SetFlipY(bool value) { mirrorY = value; }

    SpriteMaskInteraction maskInteraction() const { return interaction; }
    void SetMaskInteraction(SpriteMaskInteraction value) { interaction = value; }

    // Sliced: the sprite's border keeps its size and the picture covers `size` (world units).
    SpriteDrawMode drawMode() const { return mode; }
    void SetDrawMode(SpriteDrawMode value) { mode = value; }
    Vec2 size() const;
    void SetSize(Vec2 value) { slicedSize = value; }

    // The drawn rectangle in local units (pivot at the origin), before flips.
    Rect LocalBounds() const;

private:
    std::shared_ptr<Sprite> spriteRef;
    Color tint = Color::White();
    int order = 0;
    int layerId = 0;
    bool mirrorX = false;
    bool mirrorY = false;
    SpriteMaskInteraction interaction = SpriteMaskInteraction::None;
    SpriteDrawMode mode = SpriteDrawMode::Simple;
    Vec2 slicedSize{1, 1};
};

}  // namespace Engine
