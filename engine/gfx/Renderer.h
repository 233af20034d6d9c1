#pragma once
#include <optional>

#include "engine/base/Math.h"

namespace Engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Anything drawn in the world among the sprites: sprite renderers, and the particle systems,
// skeletal figures and world-space canvases of other modules. The world pass collects every enabled
// component on an active object that is also a Renderer, sorts them by sortingLayerID, then
// sortingOrder, then tree order (depth first), and draws each in turn, so an effect can sit between
// two sprites and be clipped by sprite masks like them.
//
// A mix-in rather than a component base, so a Behaviour (a particle system) can be one too:
//     class ParticleSystem : public Behaviour, public Renderer { ... };
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer() = default;

    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    int sortingLayerID() const { return layerId; }
    void SetSortingLayerID(int value) { layerId = value; }
    SpriteMaskInteraction maskInteraction() const { return interaction; }
    void SetMaskInteraction(SpriteMaskInteraction value) { interaction = value; }

    // Whether there is anything to draw this frame (cheap; culls before bounds are asked for).
    virtual bool HasContent() const { return true; }
    // The area drawn, in target pixels, under the camera's world-to-target map; used to cull and
    // to size mask layers. The whole target when unknown.
    virtual std::optional<Rect> TargetBounds(const Affine2D& worldToTarget) const {
        (void)worldToTarget;
        return std::nullopt;
    }
    // Draws into the current target. `clip`, when set, limits the pixels touched.
    virtual void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) = 0;

private:
    int order = 0;
    int layerId = 0;
    SpriteMaskInteraction interaction = SpriteMaskInteraction::None;
};

}  // namespace Engine
