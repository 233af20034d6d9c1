#include "engine/gfx/DrawTrace.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine {

namespace {

enum Op : std::uint8_t { TEXTURE = 1, TARGET, CLIP, CLEAR, SCALE, GEOMETRY, COPY, UPDATE, END };

struct Dumped {
    int id = 0;
    Image pixels;
};

struct TraceState {
    std::string armed;   // folder of the next frame to record
    std::string folder;  // folder of the frame being recorded
    bool active = false;
    bool dumping = false;  // our own read-backs are not part of the frame
    std::vector<std::uint8_t> ops;
    std::unordered_map<SDL_Texture*, int> ids;
    std::vector<Dumped> pictures;
};

TraceState& State() {
    static TraceState state;
    return state;
}

template <typename T>
void Put(const T& value) {
    auto& ops = State().ops;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    ops.insert(ops.end(), bytes, bytes + sizeof(T));
}

void PutBytes(const void* data, std::size_t size) {
    auto& ops = State().ops;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    ops.insert(ops.end(), bytes, bytes + size);
}

void PutRect(const SDL_Rect* rect) {
    Put<std::uint8_t>(rect ? 1 : 0);
    const SDL_Rect r = rect ? *rect : SDL_Rect{};
    Put(r.x);
    Put(r.y);
    Put(r.w);
    Put(r.h);
}

// The texture's id in the trace; on first sight its pixels as they stand now become its starting
// content, so the replay begins from exactly what this frame began from.
int Known(SDL_Texture* texture) {
    auto& s = State();
    if (!texture) return 0;
    if (auto it = s.ids.find(texture); it != s.ids.end()) return it->second;
    const int id = static_cast<int>(s.ids.size()) + 1;
    s.ids.emplace(texture, id);
    SDL_Renderer* renderer = Device::Renderer();
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_QueryTexture(texture, &format, &access, &w, &h);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    Image pixels(w, h);
    s.dumping = true;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h)) {
        SDL_SetRenderTarget(renderer, copy);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetRenderTarget(renderer, previous);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        SDL_DestroyTexture(copy);
    }
    s.dumping = false;
    Put(TEXTURE);
    Put(id);
    Put(w);
    Put(h);
    Put(access);
    Put(static_cast<int>(scale));
    s.pictures.push_back({id, std::move(pixels)});
    return id;
}

bool Recording() {
    const auto& s = State();
    return s.active && !s.dumping && Device::Renderer();
}

}  // namespace

void DrawTrace::RecordNextFrame(const std::string& folder) { State().armed = folder; }
bool DrawTrace::Armed() { return !State().armed.empty(); }

void DrawTrace::BeginFrame() {
    auto& s = State();
    if (s.armed.empty() || !Device::Renderer()) return;
    s.folder = std::move(s.armed);
    s.armed.clear();
    s.ops.clear();
    s.ids.clear();
    s.pictures.clear();
    s.active = true;
    static constexpr char MAGIC[8] = {'P', 'N', 'V', 'T', 'R', 'A', 'C', 'E'};
    PutBytes(MAGIC, sizeof MAGIC);
    Put(std::uint32_t{1});
    Trace::Target(SDL_GetRenderTarget(Device::Renderer()));
}

void DrawTrace::EndFrame() {
    auto& s = State();
    if (!s.active) return;
    Put(END);
    s.active = false;
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    bool ok = !ec;
    for (const Dumped& d : s.pictures)
        ok = ok && d.pixels.SavePng(
                       (std::filesystem::path(s.folder) / ("texture_" + std::to_string(d.id) + ".png")).string());
    std::ofstream out(std::filesystem::path(s.folder) / "frame.trace", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(s.ops.data()), static_cast<std::streamsize>(s.ops.size()));
    ok = ok && static_cast<bool>(out);
    if (ok)
        Log::Info("frame trace written to " + s.folder + " (" + std::to_string(s.pictures.size()) + " pictures)");
    else
        Log::Error("frame trace could not be written to " + s.folder);
    s.ops = {};
    s.ids.clear();
    s.pictures = {};
}

namespace Trace {

bool Active() { return State().active; }

void Target(SDL_Texture* texture) {
    if (!Recording()) return;
    const int id = Known(texture);
    Put(TARGET);
    Put(id);
}

void Clip(const SDL_Rect* rect) {
    if (!Recording()) return;
    Put(CLIP);
    PutRect(rect);
}

void Clear(SDL_Color color) {
    if (!Recording()) return;
    Put(CLEAR);
    Put(color);
}

void Scale(SDL_Texture* texture, SDL_ScaleMode mode) {
    if (!Recording() || !texture) return;
    const int id = Known(texture);
    Put(SCALE);
    Put(id);
    Put(static_cast<int>(mode));
}

void Geometry(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
              int indexCount) {
    if (!Recording()) return;
    const int id = texture ? Known(texture) : -1;
    Put(GEOMETRY);
    Put(id);
    Put(static_cast<std::uint32_t>(blend));
    Put(count);
    PutBytes(vertices, sizeof(SDL_Vertex) * static_cast<std::size_t>(count));
    const int n = indices ? indexCount : 0;
    Put(n);
    if (n) PutBytes(indices, sizeof(int) * static_cast<std::size_t>(n));
}

void Copy(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Rect* source, const SDL_Rect* destination) {
    if (!Recording() || !texture) return;
    const int id = Known(texture);
    Put(COPY);
    Put(id);
    Put(static_cast<std::uint32_t>(blend));
    PutRect(source);
    PutRect(destination);
}

void Update(SDL_Texture* texture, const SDL_Rect& rect, const void* pixels, int pitch) {
    if (!Recording() || !texture) return;
    const int id = Known(texture);
    Put(UPDATE);
    Put(id);
    PutRect(&rect);
    const auto* row = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < rect.h; ++y, row += pitch) PutBytes(row, static_cast<std::size_t>(rect.w) * 4);
}

}  // namespace Trace

}  // namespace Engine
