/*
 * Draws into an offscreen texture by pushing it on the device's target stack and popping it
 * afterwards. Clear and DrawStretched open their own Scope, so they work whether or not the target
 * is already bound, and the push emits any held fill before they draw.
 */
#include "engine/gfx/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
    auto texture = Texture::Make(width, height, true, "render target");
    if (!texture) return nullptr;
    auto target = std::unique_ptr<RenderTarget>(new RenderTarget());
    target->colour = std::move(texture);
    // A new target texture has undefined contents until it is cleared.
    target->Begin();
    target->Clear();
    target->End();
    return target;
}

int RenderTarget::width() const { return colour->width(); }
int RenderTarget::height() const { return colour->height(); }

void RenderTarget::Begin() {
    if (SDL_Texture* native = Device::Native(colour.get())) Device::PushTarget(native, width(), height());
}

void RenderTarget::End() {
    // The same test as in Begin, so a stale texture that pushed nothing pops nothing.
    if (Device::Native(colour.get())) Device::PopTarget();
}

void RenderTarget::Clear(Color color) {
    SDL_Renderer* renderer = Device::Renderer();
    if (!renderer) return;
    Scope scope(*this);
    const Rgba8 c = Rgba8::FromColor(color);
    // The colour's alpha is kept, so a target can be cleared to transparent.
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
    Trace::Clear({c.r, c.g, c.b, c.a});
}

void RenderTarget::DrawStretched(const Texture& texture) {
    SDL_Renderer* renderer = Device::Renderer();
    SDL_Texture* native = Device::Native(&texture);
    if (!renderer || !native) return;
    Scope scope(*this);
    // Without blending, the copy replaces colour and alpha; the mode is set back to alpha blending
    // afterwards.
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, native, nullptr, nullptr);
    Trace::Copy(native, SDL_BLENDMODE_NONE, nullptr, nullptr);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
}

void RenderTarget::DrawStretched(const Image& image) {
    if (auto texture = Texture::FromImage(image, "stretched image")) DrawStretched(*texture);
}

bool RenderTarget::ReadPixels(Image& out) const { return colour->ReadPixels(out); }

}  // namespace Engine
