#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/gfx/SpriteRenderer.h"

namespace GamePlay {

// The rays of light that turn behind the finished hand. Their picture is a disc of RAYS narrow
// wedges with nothing between them, turning all the time, so the drawing queue (which leaves out a
// picture's clear parts only while it is unturned) filled the whole square under it, about 0.7 of a
// screen a frame. This draws the same picture, with the same mapping, over the wedges only: a fan
// round the centre and one slice per ray, each a few texels wider than its ray on every side so that
// filtering and the ray's soft edge are drawn in full. What is left out is clear in the picture, so
// no pixel changes. A picture still on its way, flips or slicing draw as a plain sprite.
class LightRayRenderer : public Engine::SpriteRenderer {
public:
    static constexpr int RAYS = 16;
    // Each ray covers this share of its turn, and starts this far into it; angles from the picture's
    // +x towards +y of the stored picture, whose rows run down.
    static constexpr float RAY_SHARE = 0.5f;
    static constexpr float RAY_START = 0.5f;
    // The rays end this many texels inside the picture's edge.
    static constexpr float EDGE_INSET = 2;
    // Texels added round every ray: the soft edge plus a texel of filtering, and one to spare.
    static constexpr float MARGIN = 3;
    // The rays start from a shared disc of this radius (texels), where they are too close to widen.
    static constexpr float CORE_RADIUS = 40;

    // Drawn whole, as a plain sprite (to compare against).
    bool fanned = true;

    // The triangles drawn, in texels of a `width` x `height` picture (top-left origin, y down):
    // three corners per triangle.
    static std::vector<Engine::Vec2> Fan(float width, float height);

    void DrawWorld(const Engine::Affine2D& worldToTarget, const std::optional<Engine::Rect>& clip) override;
};

}  // namespace GamePlay
