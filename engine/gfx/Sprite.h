#pragma once
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/Texture.h"

namespace Engine {

// A rectangle of a texture with a pivot and a scale to world units. Immutable once made; share it
// with std::shared_ptr (the texture stays loaded while a sprite refers to it).
class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    // `rect` in texture pixels, top-left origin (as the picture is stored). `pivot` 0..1 from the
    // sprite's bottom-left corner, y up: (0.5, 0.5) is the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT, SliceBorder border = {});
    // The whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return tex; }
    Rect rect() const { return pixelRect; }
    Vec2 pivot() const { return pivotPoint; }
    float pixelsPerUnit() const { return ppu; }
    SliceBorder border() const { return sliceBorder; }
    const std::string& name() const { return spriteName; }
    void SetName(std::string value) { spriteName = std::move(value); }

    // Size in world units.
    Vec2 size() const { return {pixelRect.width / ppu, pixelRect.height / ppu}; }
    // The sprite's rectangle in its own units (world units, y up) with the pivot at the origin.
    Rect LocalBounds() const;

private:
    std::shared_ptr<Texture> tex;
    Rect pixelRect;
    Vec2 pivotPoint{0.5f, 0.5f};
    float ppu = DEFAULT_PIXELS_PER_UNIT;
    SliceBorder sliceBorder;
    std::string spriteName;
};

}  // namespace Engine
