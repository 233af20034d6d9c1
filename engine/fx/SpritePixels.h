#pragma once
#include <optional>

#include "engine/base/Math.h"
#include "engine/gfx/Image.h"

namespace Engine {

class Sprite;
class SpriteRenderer;

// What the pixel facilities (scratch-reveal, free-draw) share: finding the pointer on a sprite's
// pixels and getting a sprite's pixels onto the CPU.
namespace SpritePixels {

// The screen point (window pixels, bottom-left origin) as a point of the renderer's sprite's
// texture, in texture pixels with a top-left origin (x + 0.5, y + 0.5 is the centre of pixel x, y).
// Nothing without a main camera or a sprite. The point may lie outside the sprite's rectangle.
std::optional<Vec2> ScreenToTexture(const SpriteRenderer& renderer, Vec2 screen);

// The pixels of the sprite's rectangle, read back from its texture. Nothing when the texture has no
// readable pixels (Graphics closed).
std::optional<Image> Read(const Sprite& sprite);

// A smallest box of whole pixels covering a disc or capsule, clamped to the image: x0..x1, y0..y1
// inclusive. Empty (x1 < x0) when it misses the image.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
    void Include(const PixelBox& other);
};
PixelBox SegmentBox(Vec2 a, Vec2 b, float radius, int width, int height);

// Squared distance from p to the segment ab.
float SegmentDistanceSquared(Vec2 p, Vec2 a, Vec2 b);

// Where the horizontal line at height y crosses the capsule of points within `radius` of the segment
// ab: the closed interval [x0, x1], or false when the line misses it. A capsule is convex, so its
// cross-section is one interval: the union of the two end discs' and the band's.
bool SegmentRowSpan(Vec2 a, Vec2 b, float radius, float y, float& x0, float& x1);

}  // namespace SpritePixels
}  // namespace Engine
