#pragma once
// Private to engine/gfx: draws the scene's renderers (sprites and the other world drawers) through a camera.

namespace Engine {

class Camera;

namespace WorldRenderer {

struct Stats {
    int spritesDrawn = 0;
    int maskLayers = 0;
};

// Draws into the current target (the frame buffer during RenderFrame).
void Draw(const Camera& camera, Stats& stats);
// Frees the offscreen layers used for masking (Graphics::Close, resize).
void ReleaseLayers();

}  // namespace WorldRenderer
}  // namespace Engine
