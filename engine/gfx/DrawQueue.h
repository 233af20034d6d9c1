#pragma once
// Private to engine/gfx: the draws of the current target, held back until something needs them on
// the GPU, so that what a later opaque picture hides, and what a picture's transparent parts would
// leave as it was, is never drawn.
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/base/Math.h"

namespace Engine {

class PictureCoverage;
struct TextureHandle;

// One draw as Draw submits it, with what the queue needs to know to leave parts of it out.
struct HeldDraw {
    SDL_Texture* native = nullptr;  // null: a solid colour
    TextureHandle* handle = nullptr;
    int sampling = -1;  // the SDL_ScaleMode to sample with, or -1 to leave the texture as it is
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::optional<Rect> clip;  // target pixels, bottom-left origin
    // Every pixel it touches ends up its own, whatever was there (an opaque picture or fill drawn
    // over, or a copy).
    bool replaces = false;
    // Pixels where its texels are all opaque end up its own (opaque vertices, drawn over).
    bool replacesWhereOpaque = false;
    // Where its texels are all transparent it changes nothing (straight alpha or additive).
    bool clearIsNothing = false;
    std::shared_ptr<const PictureCoverage> coverage;  // the texture's; null when not known
    int textureWidth = 1, textureHeight = 1;
};

namespace DrawQueue {

// Holds a draw; one wholly outside the target or its clip is dropped at once.
void Add(const HeldDraw& draw, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
// Holds a clear of the whole target.
void AddClear(Color color);
// Sends what is held, leaving out what is hidden or changes nothing.
void Emit();
// Sends what is held when a held draw samples `texture` (before its pixels change or it goes).
void EmitIfUsing(SDL_Texture* texture);
// Forgets what is held (the renderer is gone).
void Forget();

}  // namespace DrawQueue
}  // namespace Engine
