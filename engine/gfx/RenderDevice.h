#pragma once
// Private to engine/gfx: the SDL side of the module. Nothing outside this folder includes it.
#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/gfx/Draw.h"

namespace Engine {

struct TextureHandle {
    SDL_Texture* texture = nullptr;
    SDL_ScaleMode sampling = SDL_ScaleModeLinear;  // what the texture is set to now
    std::uint32_t generation = 0;                  // the renderer that made it; a closed renderer's textures are gone
    ~TextureHandle();
};

namespace Device {

SDL_Renderer* Renderer();  // null while Graphics is closed
std::uint32_t Generation();
SDL_Texture* Native(const Texture* texture);  // null when the texture is null or stale

void Attach(SDL_Renderer* renderer, bool customBlend);
void Detach();
bool SupportsCustomBlend();
SDL_BlendMode ToSdl(BlendMode mode);
// dst * srcAlpha (inside) or dst * (1 - srcAlpha) (outside), alpha included: masks a layer.
SDL_BlendMode MaskBlend(bool inside);

// The frame buffer at the bottom of the target stack; draws land there when no RenderTarget is bound.
void SetBaseTarget(SDL_Texture* texture, int width, int height);
void PushTarget(SDL_Texture* texture, int width, int height);
void PopTarget();
int TargetWidth();
int TargetHeight();

// Applies the clip rectangle (target pixels, bottom-left origin) only when it changed.
void ApplyClip(const std::optional<Rect>& clip);

// Counts one submitted batch for the frame statistics: a texture switch when `texture` differs from
// the previous batch's, and the pixels it covers inside `clip` and the target (SDL's top-left space).
// The clip is the one last applied.
void CountCall(SDL_Texture* texture = nullptr, const SDL_Vertex* vertices = nullptr, int count = 0,
               const int* indices = nullptr, int indexCount = 0);
// A clear covers the whole target.
void CountClear();

// While set, draws are dropped before they reach SDL: a headless frame nobody reads still runs every
// CPU-side step of drawing (layout, text, geometry) but costs the GPU nothing.
void SetDiscard(bool discard);
bool Discarding();

// Draws are held back (DrawQueue) until something needs them on the GPU, so that what a later
// opaque picture hides is never drawn. Anything that reads pixels, switches targets or draws through
// SDL directly calls EmitHeldDraws first; a texture about to change or go, EmitHeldDrawsUsing.
void HoldClear(Color color);
void EmitHeldDraws();
void EmitHeldDrawsUsing(SDL_Texture* texture);

// The clip rectangle (target pixels, bottom-left origin) as SDL's pixel rectangle, rounded outwards.
SDL_Rect SdlClipRect(const Rect& clip);

// Sets how the texture is sampled by the draws that follow; the draws already queued keep theirs.
void UseSampling(TextureHandle* handle, SDL_ScaleMode mode);

// Blocks until every GL command issued so far has run (glFinish); a no-op without GL.
void FinishGpuWork();

}  // namespace Device
}  // namespace Engine
