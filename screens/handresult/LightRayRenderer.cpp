#include "screens/handresult/LightRayRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/gfx/Draw.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Transform.h"

namespace GamePlay {

namespace {

constexpr int ARC_STEPS = 6;  // straight pieces along each ray's outer end

// A point at `radius` and `angle` round `centre`, kept on the picture: the renderer draws nothing of a
// triangle list with a texture coordinate outside it, and there are no texels beyond its edge anyway.
Engine::Vec2 At(Engine::Vec2 centre, float radius, float angle) {
    return {std::clamp(centre.x + radius * std::cos(angle), 0.0f, 2 * centre.x),
            std::clamp(centre.y + radius * std::sin(angle), 0.0f, 2 * centre.y)};
}

}  // namespace

std::vector<Engine::Vec2> LightRayRenderer::Fan(float width, float height) {
    std::vector<Engine::Vec2> corners;
    const Engine::Vec2 centre{width / 2, height / 2};
    const float radius = std::min(width, height) / 2 - EDGE_INSET;
    if (radius <= CORE_RADIUS) return corners;
    const float turn = 2 * std::numbers::pi_v<float> / RAYS;
    const float span = turn * RAY_SHARE, start = turn * RAY_START;
    // Angles that put a point MARGIN texels beyond a ray's side at the core and at the outer end.
    const float coreWiden = MARGIN / CORE_RADIUS, outerWiden = MARGIN / radius;
    const float step = (span + 2 * outerWiden) / ARC_STEPS;
    // The outer corners lie on a polygon round the arc, so the arc itself is covered.
    const float outer = (radius + MARGIN) / std::cos(step / 2);
    // Each ray's two corners on the core, made once: neighbouring triangles share exactly the same
    // corners, so no pixel along their edges is drawn twice or left out.
    std::vector<Engine::Vec2> coreFrom(RAYS), coreTo(RAYS);
    for (int k = 0; k < RAYS; ++k) {
        coreFrom[k] = At(centre, CORE_RADIUS, start + k * turn - coreWiden);
        coreTo[k] = At(centre, CORE_RADIUS, start + k * turn + span + coreWiden);
    }
    for (int k = 0; k < RAYS; ++k) {
        // The core, from the centre: under this ray's start, and across to the next ray.
        corners.insert(corners.end(), {centre, coreFrom[k], coreTo[k], centre, coreTo[k], coreFrom[(k + 1) % RAYS]});
        // The ray: its corners on the core, then along its outer end.
        Engine::Vec2 last = At(centre, outer, start + k * turn - outerWiden);
        corners.insert(corners.end(), {coreFrom[k], coreTo[k], last});
        for (int i = 1; i <= ARC_STEPS; ++i) {
            const Engine::Vec2 next = At(centre, outer, start + k * turn - outerWiden + step * i);
            corners.insert(corners.end(), {coreTo[k], last, next});
            last = next;
        }
    }
    return corners;
}

void LightRayRenderer::DrawWorld(const Engine::Affine2D& worldToTarget, const std::optional<Engine::Rect>& clip) {
    const Engine::Sprite* picture = sprite().get();
    const Engine::Texture* texture = picture ? picture->texture().get() : nullptr;
    const bool plain = !fanned || !texture || texture->pending() || texture->failed() || flipX() || flipY() ||
                       drawMode() != Engine::SpriteDrawMode::Simple;
    if (plain) {
        SpriteRenderer::DrawWorld(worldToTarget, clip);
        return;
    }
    // The sprite's rectangle of the texture stretched over its local bounds, as a plain sprite is.
    const Engine::Rect source = picture->rect();
    const Engine::Rect local = picture->LocalBounds();
    if (source.width <= 0 || source.height <= 0) return;
    const float tw = static_cast<float>(std::max(1, texture->width()));
    const float th = static_cast<float>(std::max(1, texture->height()));
    const Engine::Affine2D toTarget = worldToTarget * transform()->WorldMatrix();
    std::vector<Engine::DrawVertex> vertices;
    for (const Engine::Vec2 texel : Fan(source.width, source.height)) {
        const float s = texel.x / source.width, t = texel.y / source.height;
        Engine::DrawVertex v;
        v.position = toTarget.Apply({local.x + s * local.width, local.y + (1 - t) * local.height});
        v.color = color();
        v.uv = {(source.x + texel.x) / tw, (source.y + texel.y) / th};
        vertices.push_back(v);
    }
    Engine::DrawOptions options;
    options.clip = clip;
    Engine::Draw::Triangles(texture, vertices, {}, options);
}

}  // namespace GamePlay
