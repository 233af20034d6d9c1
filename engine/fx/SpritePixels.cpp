#include "engine/fx/SpritePixels.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Transform.h"

namespace Engine::SpritePixels {

std::optional<Vec2> ScreenToTexture(const SpriteRenderer& renderer, Vec2 screen) {
    const Camera* camera = Camera::main();
    const auto& sprite = renderer.sprite();
    if (!camera || !sprite) return std::nullopt;
    const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vec2 local = renderer.transform()->WorldMatrix().Inverse().Apply(world.XY());
    if (renderer.flipX()) local.x = -local.x;
    if (renderer.flipY()) local.y = -local.y;
    const Rect bounds = renderer.LocalBounds();
    const Rect rect = sprite->rect();
    if (bounds.width <= 0 || bounds.height <= 0) return std::nullopt;
    const float u = (local.x - bounds.x) / bounds.width;
    const float v = (bounds.y + bounds.height - local.y) / bounds.height;  // from the top
    return Vec2{rect.x + u * rect.width, rect.y + v * rect.height};
}

std::optional<Image> Read(const Sprite& sprite) {
    if (!sprite.texture()) return std::nullopt;
    Image whole;
    if (!sprite.texture()->ReadPixels(whole) || whole.empty()) return std::nullopt;
    const Rect r = sprite.rect();
    if (r.x == 0 && r.y == 0 && static_cast<int>(r.width) == whole.width() && static_cast<int>(r.height) == whole.height())
        return whole;
    return whole.Cropped(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                         static_cast<int>(r.height));
}

void PixelBox::Include(const PixelBox& other) {
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

PixelBox SegmentBox(Vec2 a, Vec2 b, float radius, int width, int height) {
    PixelBox box;
    box.x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius)));
    box.y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius)));
    box.x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)));
    box.y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)));
    return box;
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Vec2::Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = ap - ab * t;
    return Vec2::Dot(d, d);
}

}  // namespace Engine::SpritePixels
