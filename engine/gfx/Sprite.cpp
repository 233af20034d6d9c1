/*
 * Builds sprites from a texture rectangle and works out their extent in world units around the
 * pivot.
 */
#include "engine/gfx/Sprite.h"

#include "engine/base/Log.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       SliceBorder border) {
    auto sprite = std::make_shared<Sprite>();
    // Read before the move below empties `texture`.
    if (texture) sprite->spriteName = texture->name();
    sprite->tex = std::move(texture);
    sprite->pixelRect = rect;
    sprite->pivotPoint = pivot;
    // size() divides by this value, so zero and negatives are replaced.
    if (pixelsPerUnit <= 0) {
        Log::Warning("Sprite '" + sprite->spriteName + "': pixels per unit must be positive; using 100");
        pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    }
    sprite->ppu = pixelsPerUnit;
    sprite->sliceBorder = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    const Rect whole{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
                     texture ? static_cast<float>(texture->height()) : 0.0f};
    return Create(std::move(texture), whole);
}

Rect Sprite::LocalBounds() const {
    const Vec2 s = size();
    // A 200 by 100 pixel rectangle at 100 pixels per unit with a centred pivot gives {-1, -0.5, 2,
    // 1}.
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

}  // namespace Engine
