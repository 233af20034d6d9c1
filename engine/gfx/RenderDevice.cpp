/*
 * Keeps the SDL renderer's bookkeeping in one shared record: which renderer is open, which target
 * is bound, which clip is set and what the frame has drawn. Attach opens a generation and Detach
 * ends it, and a texture handle stamped with another generation is treated as stale. Targets form
 * a stack over a base target; a switch first sends out the held draws, then binds the new target
 * with its clip cleared. ApplyClip leaves the clip that CountCall later measures triangles
 * against, so the clip has to be applied before a batch is counted.
 */
#include "engine/gfx/RenderDevice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/DrawQueue.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine {

namespace {

struct TargetEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

struct DeviceState {
    SDL_Renderer* renderer = nullptr;
    // Raised by both Attach and Detach, so no handle made under one renderer matches while closed
    // or under the next.
    std::uint32_t generation = 0;
    bool customBlend = false;
    TargetEntry base;
    std::vector<TargetEntry> stack;
    bool clipOn = false;
    SDL_Rect clipRect{};
    Draw::DrawCounters counters;
    SDL_Texture* lastTexture = nullptr;
    // False until the first batch after a reset, which therefore never counts as a texture switch.
    bool anyCall = false;
    bool discard = false;
    void (*glFinish)() = nullptr;
    std::uint32_t glFinishGeneration = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

const TargetEntry& Current() {
    auto& s = State();
    return s.stack.empty() ? s.base : s.stack.back();
}

// A clip rectangle in target pixels (bottom-left origin) as SDL's pixel rectangle (top-left origin),
// rounded outwards.
SDL_Rect ToSdlClip(const Rect& clip) {
    // Flips the y axis against the current target's height. In a target 1920 high, a clip with y
    // 100.5 and height 50 spans rows 100 to 151, giving SDL y = 1920 - 151 = 1769 and height 51.
    // The result holds only for the target bound now.
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int y0 = static_cast<int>(std::floor(clip.y));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.width));
    const int y1 = static_cast<int>(std::ceil(clip.y + clip.height));
    return SDL_Rect{x0, Current().height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The clipped area one triangle covers: the triangle cut by the rectangle, one edge at a time.
double ClippedArea(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float x0, float y0, float x1,
                   float y1) {
    // Each of the four cuts adds at most one corner to a convex shape, so a triangle ends with
    // seven at most. The limit on m keeps even the two writes of one step inside the eight slots.
    std::array<SDL_FPoint, 8> poly{a, b, c}, next{};
    int n = 3;
    auto cut = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n && m < 7; ++i) {
            const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            // Runs only when the ends lie on different sides of the edge, so the divisor in atX or
            // atY can't be zero.
            if (pin != qin) next[m++] = cross(p, q);
        }
        poly = next;
        n = m;
    };
    auto atX = [](float x) {
        return [x](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](float y) {
        return [y](SDL_FPoint p, SDL_FPoint q) { return SDL_FPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    cut([x0](SDL_FPoint p) { return p.x >= x0; }, atX(x0));
    cut([x1](SDL_FPoint p) { return p.x <= x1; }, atX(x1));
    cut([y0](SDL_FPoint p) { return p.y >= y0; }, atY(y0));
    cut([y1](SDL_FPoint p) { return p.y <= y1; }, atY(y1));
    // Shoelace sum; the absolute value makes either winding count alike. The triangle (0,0),
    // (4,0), (0,4) cut at x1 = 2 becomes (0,0), (2,0), (2,2), (0,4): the sum is 4 + 8 = 12, the
    // area 6.
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = poly[i], q = poly[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

void Bind(const TargetEntry& entry) {
    auto& s = State();
    if (!s.renderer) return;
    Trace::Target(entry.texture);
    SDL_SetRenderTarget(s.renderer, entry.texture);
    // A target switch resets SDL's clip; keep our record in step.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    Trace::Clip(nullptr);
    // Without this, ApplyClip could take an equal rectangle for unchanged and leave the new target
    // unclipped.
    s.clipOn = false;
}

}  // namespace

TextureHandle::~TextureHandle() {
    // A later texture may be given the same address: the trace must not take it for this one.
    const bool live = texture && generation == Device::Generation() && Device::Renderer();
    // A held draw of this texture goes first, while the texture is still there to draw.
    if (live) Device::EmitHeldDrawsUsing(texture);
    if (texture) Trace::Forget(texture);
    if (live) SDL_DestroyTexture(texture);
}

namespace Device {

SDL_Renderer* Renderer() { return State().renderer; }
std::uint32_t Generation() { return State().generation; }

SDL_Texture* Native(const Texture* texture) {
    // A picture whose pixels are still arriving (some rows uploaded), or never will, is not drawn.
    if (!texture || !texture->handle() || texture->pending() || texture->failed()) return nullptr;
    const TextureHandle* h = texture->handle();
    return h->generation == State().generation && State().renderer ? h->texture : nullptr;
}

void Attach(SDL_Renderer* renderer, bool customBlend) {
    auto& s = State();
    s.renderer = renderer;
    ++s.generation;
    s.customBlend = customBlend;
    // The base is 0 x 0 until SetBaseTarget, so pixel counts stay zero until then.
    s.base = {};
    s.stack.clear();
    s.clipOn = false;
    DrawQueue::Forget();
}

void Detach() {
    auto& s = State();
    s.renderer = nullptr;
    ++s.generation;  // every texture of the closed renderer is stale now
    s.base = {};
    s.stack.clear();
    DrawQueue::Forget();
    // The pointer belongs to the closed GL context; FinishGpuWork looks it up again under a new
    // generation.
    s.glFinish = nullptr;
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
            // The source colour already carries its alpha. Half-transparent white is stored as 0.5
            // and lands on black as 0.5; straight alpha would multiply again and give 0.25.
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

// The source colour adds nothing; only its alpha scales the target. With alpha 0.25 a value of 200
// becomes 50 inside or 150 outside. Unlike ToSdl there is no fallback, so the renderer must
// support custom blending.
SDL_BlendMode MaskBlend(bool inside) {
    const SDL_BlendFactor keep = inside ? SDL_BLENDFACTOR_SRC_ALPHA : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, keep, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, keep,
                                      SDL_BLENDOPERATION_ADD);
}

void SetBaseTarget(SDL_Texture* texture, int width, int height) {
    auto& s = State();
    // Held draws were meant for the target bound now, so they go out before it changes.
    EmitHeldDraws();
    s.base = {texture, width, height};
    // Under a pushed target only the record changes; the new base is bound when the last PopTarget
    // unwinds to it.
    if (s.stack.empty()) Bind(s.base);
}

void PushTarget(SDL_Texture* texture, int width, int height) {
    auto& s = State();
    EmitHeldDraws();
    // The stack keeps a bare pointer, so the texture must outlive its matching PopTarget.
    s.stack.push_back({texture, width, height});
    Bind(s.stack.back());
}

void PopTarget() {
    auto& s = State();
    if (s.stack.empty()) {
        Log::Warning("Graphics: render target End() without a matching Begin()");
        return;
    }
    EmitHeldDraws();
    s.stack.pop_back();
    // Returns to the enclosing target or the base with no clip set; the enclosing clip has to be
    // applied again.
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
            Trace::Clip(nullptr);
            s.clipOn = false;
        }
        return;
    }
    SDL_Rect r = ToSdlClip(*clip);
    if (s.clipOn && r.x == s.clipRect.x && r.y == s.clipRect.y && r.w == s.clipRect.w && r.h == s.clipRect.h) return;
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // SDL reads an empty rect as "no clip"; clip everything
    SDL_RenderSetClipRect(s.renderer, &r);
    Trace::Clip(&r);
    s.clipOn = true;
    // Keeps the substituted rectangle too: its right edge is -2 + 1 = -1, left of the target, so
    // CountCall adds no pixels for it.
    s.clipRect = r;
}

void CountCall(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    auto& s = State();
    ++s.counters.drawCalls;
    if (texture) ++s.counters.pictureCalls;
    if (s.anyCall && texture != s.lastTexture) ++s.counters.textureSwitches;
    s.anyCall = true;
    s.lastTexture = texture;
    // A batch without geometry still counts as a call, but fills no pixels.
    if (!vertices || count == 0) return;
    float x0 = 0, y0 = 0, x1 = static_cast<float>(Current().width), y1 = static_cast<float>(Current().height);
    if (s.clipOn) {
        x0 = std::max(x0, static_cast<float>(s.clipRect.x));
        y0 = std::max(y0, static_cast<float>(s.clipRect.y));
        x1 = std::min(x1, static_cast<float>(s.clipRect.x + s.clipRect.w));
        y1 = std::min(y1, static_cast<float>(s.clipRect.y + s.clipRect.h));
    }
    if (x1 <= x0 || y1 <= y0) return;
    const int corners = indices ? indexCount : count;
    double area = 0;
    // Without indices, each three consecutive vertices form a triangle. Overlapping triangles are
    // each counted in full, so the total measures fill work, not distinct pixels.
    for (int i = 0; i + 2 < corners; i += 3) {
        const int a = indices ? indices[i] : i, b = indices ? indices[i + 1] : i + 1,
                  c = indices ? indices[i + 2] : i + 2;
        area += ClippedArea(vertices[a].position, vertices[b].position, vertices[c].position, x0, y0, x1, y1);
    }
    // Rounded once per batch so that small triangles add up: four of 0.4 pixels count as 2, where
    // rounding each would give 0.
    s.counters.pixelsFilled += static_cast<std::int64_t>(std::llround(area));
}

void CountClear() {
    auto& s = State();
    ++s.counters.drawCalls;
    // Ignores the clip, as SDL's clear does. The last texture is left alone, so a clear between
    // two batches of one texture makes no switch.
    s.counters.pixelsFilled += static_cast<std::int64_t>(Current().width) * Current().height;
}

// The flag stops nothing by itself; code that submits draws has to ask Discarding().
void SetDiscard(bool discard) { State().discard = discard; }
bool Discarding() { return State().discard; }

void HoldClear(Color color) { DrawQueue::AddClear(color); }
void EmitHeldDraws() { DrawQueue::Emit(); }
void EmitHeldDrawsUsing(SDL_Texture* texture) { DrawQueue::EmitIfUsing(texture); }

SDL_Rect SdlClipRect(const Rect& clip) { return ToSdlClip(clip); }

void UseSampling(TextureHandle* handle, SDL_ScaleMode mode) {
    auto& s = State();
    // Returning early when the mode is already set also spares the flush, which would break up
    // SDL's batch.
    if (!handle || handle->sampling == mode || !s.renderer) return;
    // Whether SDL's back end applies a filter change to batches still queued is its own affair; a
    // flush first keeps them sampled as they were drawn.
    SDL_RenderFlush(s.renderer);
    SDL_SetTextureScaleMode(handle->texture, mode);
    Trace::Scale(handle->texture, mode);
    handle->sampling = mode;
}

void FinishGpuWork() {
    auto& s = State();
    if (!s.renderer) return;
    // Work moves down one layer at a time: held draws to SDL, SDL's batch to the driver, then
    // glFinish waits for it. Waiting sooner would miss whatever was still queued above.
    EmitHeldDraws();
    SDL_RenderFlush(s.renderer);
    // The lookup runs once per renderer, and a null result is remembered as well.
    if (s.glFinishGeneration != s.generation) {
        s.glFinishGeneration = s.generation;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(s.renderer, &info);
        // The prefix covers SDL's "opengl", "opengles" and "opengles2". If the query fails, the
        // zeroed info has no name and no wait is made.
        const bool gl = info.name && std::string_view(info.name).starts_with("opengl");
        s.glFinish = gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;
    }
    if (s.glFinish) s.glFinish();
}

}  // namespace Device

namespace Draw {
DrawCounters Counters() {
    // Draws still held are sent out first, so the figures cover everything asked for so far.
    Device::EmitHeldDraws();
    return State().counters;
}
void ResetCounters() {
    // Sent out before the zeroing, so that earlier draws don't spill into the new count.
    Device::EmitHeldDraws();
    State().counters = {};
    State().anyCall = false;
}
}  // namespace Draw

}  // namespace Engine
