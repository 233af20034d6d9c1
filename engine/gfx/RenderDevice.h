#pragma once
// Private to engine/gfx: the SDL side of the module. Nothing outside this folder includes it.
#include <SDL.h>

#include <cstdint>

#include "engine/gfx/Draw.h"

namespace Engine {

struct TextureHandle {
    SDL_Texture* texture = nullptr;
    std::uint32_t generation = 0;  // the renderer that made it; a closed renderer's textures are gone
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

void CountCall();

}  // namespace Device
}  // namespace Engine
