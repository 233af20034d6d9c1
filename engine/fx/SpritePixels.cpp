/*
 * Maps a pointer position onto a sprite's texture and works out which pixels a round brush stroke
 * covers. ScreenToTexture gives the points; the stroke between two of them can be bounded by
 * SegmentBox, then tested per pixel with SegmentDistanceSquared or per row with SegmentRowSpan.
 * Nothing here keeps state between calls.
 */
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
    // With bounds 2 by 1 centred on the origin and rect (100, 50, 200, 100), local (0.5, 0.25)
    // gives u = 0.75 and v = 0.25, so the result is (250, 75).
    const float v = (bounds.y + bounds.height - local.y) / bounds.height;  // from the top
    return Vec2{rect.x + u * rect.width, rect.y + v * rect.height};
}

std::optional<Image> Read(const Sprite& sprite) {
    if (!sprite.texture()) return std::nullopt;
    Image whole;
    if (!sprite.texture()->ReadPixels(whole) || whole.empty()) return std::nullopt;
    const Rect r = sprite.rect();
    if (r.x == 0 && r.y == 0 && static_cast<int>(r.width) == whole.width() &&
        static_cast<int>(r.height) == whole.height())
        return whole;
    return whole.Cropped(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                         static_cast<int>(r.height));
}

void PixelBox::Include(const PixelBox& other) {
    // An empty box still holds coordinates: joining the default 0..-1 to 5..8 by min and max would
    // start the result at 0.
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
    // For a = (2, 3), b = (5, 3) and radius 1.5 this gives x 0..7 and y 1..5 in a large image.
    // Each side is clamped at its own edge only, so a stroke off the image leaves x1 < x0 or y1 <
    // y0.
    box.x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - radius)));
    box.y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - radius)));
    box.x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + radius)));
    box.y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + radius)));
    return box;
}

float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a, ap = p - a;
    const float len2 = Vec2::Dot(ab, ab);
    // Clamping t keeps the nearest point between a and b; equal ends give t = 0, the distance to
    // a.
    const float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const Vec2 d = ap - ab * t;
    return Vec2::Dot(d, d);
}

namespace {
// The x where lo <= k * x + c <= hi, intersected into [x0, x1]; false when that leaves nothing.
bool ClipLinear(float k, float c, float lo, float hi, float& x0, float& x1) {
    // A constant holds for every x or for none, so the interval stays as it is and nothing is
    // divided by zero.
    if (std::abs(k) < 1e-9f) return c >= lo && c <= hi;
    float from = (lo - c) / k, to = (hi - c) / k;
    if (from > to) std::swap(from, to);
    x0 = std::max(x0, from);
    x1 = std::min(x1, to);
    return x0 <= x1;
}

void Include(bool& any, float& x0, float& x1, float from, float to) {
    x0 = any ? std::min(x0, from) : from;
    x1 = any ? std::max(x1, to) : to;
    any = true;
}
}  // namespace

bool SegmentRowSpan(Vec2 a, Vec2 b, float radius, float y, float& x0, float& x1) {
    bool any = false;
    for (const Vec2 end : {a, b}) {
        const float dy = y - end.y;
        if (std::abs(dy) > radius) continue;
        const float half = std::sqrt(radius * radius - dy * dy);
        Include(any, x0, x1, end.x - half, end.x + half);
    }
    const Vec2 ab = b - a;
    const float len = std::sqrt(Vec2::Dot(ab, ab));
    if (len > 0) {
        // Along the segment: 0 <= (p - a).ab <= len^2; across it: |(p - a).n| <= radius.
        float from = -1e30f, to = 1e30f;
        // Between the discs a row may touch only the band, so that span is solved too, with x
        // relative to a.x. For a = (0, 0), b = (4, 0), radius 1 and y = 0.6 the discs give
        // -0.8..0.8 and 3.2..4.8, the band 0..4, and the union -0.8..4.8.
        const float dy = y - a.y;
        if (ClipLinear(ab.x, ab.y * dy, 0, len * len, from, to) &&
            ClipLinear(-ab.y / len, ab.x / len * dy, -radius, radius, from, to))
            Include(any, x0, x1, a.x + from, a.x + to);
    }
    return any;
}

}  // namespace Engine::SpritePixels
