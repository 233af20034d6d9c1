#include "engine/gfx/RenderDevice.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Texture.h"

namespace Engine {

namespace {

struct TargetEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

struct DeviceState {
    SDL_Renderer* renderer = nullptr;
    std::uint32_t generation = 0;
    bool customBlend = false;
    TargetEntry base;
    std::vector<TargetEntry> stack;
    bool clipOn = false;
    SDL_Rect clipRect{};
    int calls = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

const TargetEntry& Current() {
    auto& s = State();
    return s.stack.empty() ? s.base : s.stack.back();
}

void Bind(const TargetEntry& entry) {
    auto& s = State();
    if (!s.renderer) return;
    SDL_SetRenderTarget(s.renderer, entry.texture);
    // A target switch resets SDL's clip; keep our record in step.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    s.clipOn = false;
}

}  // namespace

TextureHandle::~TextureHandle() {
    if (texture && generation == Device::Generation() && Device::Renderer()) SDL_DestroyTexture(texture);
}

namespace Device {

SDL_Renderer* Renderer() { return State().renderer; }
std::uint32_t Generation() { return State().generation; }

SDL_Texture* Native(const Texture* texture) {
    if (!texture || !texture->handle()) return nullptr;
    const TextureHandle* h = texture->handle();
    return h->generation == State().generation && State().renderer ? h->texture : nullptr;
}

void Attach(SDL_Renderer* renderer, bool customBlend) {
    auto& s = State();
    s.renderer = renderer;
    ++s.generation;
    s.customBlend = customBlend;
    s.base = {};
    s.stack.clear();
    s.clipOn = false;
}

void Detach() {
    auto& s = State();
    s.renderer = nullptr;
    ++s.generation;  // every texture of the closed renderer is stale now
    s.base = {};
    s.stack.clear();
}

bool SupportsCustomBlend() { return State().customBlend; }

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Premultiplied:
            // Without custom blending (software renderer) straight alpha is the nearest we have.
            if (!State().customBlend) return SDL_BLENDMODE_BLEND;
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode MaskBlend(bool inside) {
    const SDL_BlendFactor keep = inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, keep, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      keep, SDL_BLENDOPERATION_ADD);
}

void SetBaseTarget(SDL_Texture* texture, int width, int height) {
    auto& s = State();
    s.base = {texture, width, height};
    if (s.stack.empty()) Bind(s.base);
}

void PushTarget(SDL_Texture* texture, int width, int height) {
    auto& s = State();
    s.stack.push_back({texture, width, height});
    Bind(s.stack.back());
}

void PopTarget() {
    auto& s = State();
    if (s.stack.empty()) {
        Log::Warning("Graphics: render target End() without a matching Begin()");
        return;
    }
    s.stack.pop_back();
    Bind(Current());
}

int TargetWidth() { return Current().width; }
int TargetHeight() { return Current().height; }

void ApplyClip(const std::optional<Rect>& clip) {
    auto& s = State();
    if (!s.renderer) return;
    if (!clip) {
        if (s.clipOn) {
            SDL_RenderSetClipRect(s.renderer, nullptr);
            s.clipOn = false;
        }
        return;
    }
    // Pixel edges: round outwards from the float rectangle, then flip y to SDL's top-left origin.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    const int y1 = static_cast<int>(std::ceil(clip->y + clip->height));
    SDL_Rect r{x0, Current().height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (s.clipOn && r.x == s.clipRect.x && r.y == s.clipRect.y && r.w == s.clipRect.w && r.h == s.clipRect.h) return;
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // SDL reads an empty rect as "no clip"; clip everything
    SDL_RenderSetClipRect(s.renderer, &r);
    s.clipOn = true;
    s.clipRect = r;
}

void CountCall() { ++State().calls; }

}  // namespace Device

namespace Draw {
int CallCount() { return State().calls; }
void ResetCallCount() { State().calls = 0; }
}  // namespace Draw

}  // namespace Engine
