/*
 * Records frames of draw calls into one byte stream per folder, with a PNG of each texture as
 * first seen. RecordNextFrame arms a folder, BeginFrame makes its trace current, the Trace
 * functions append records until EndFrame, and Finish writes the streams to disk. All of them
 * share one TraceState; Put and PutBytes write through its current pointer, so they may run only
 * while a frame is being recorded.
 */
#include "engine/gfx/DrawTrace.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/TraceRecorder.h"

namespace Engine {

namespace {

// The values go into the trace as single bytes, so reordering the entries changes the format.
enum Op : std::uint8_t { TEXTURE = 1, TARGET, CLIP, CLEAR, SCALE, GEOMETRY, COPY, UPDATE, END };

// One folder's trace: the frames recorded for it so far. Pictures are written as they are first
// seen, so a long run holds only the calls in memory.
struct TraceInHand {
    std::vector<std::uint8_t> ops;
    std::unordered_map<SDL_Texture*, int> ids;
    // Only counts up, so an id dropped by Trace::Forget is not given to another texture of this
    // trace.
    int lastId = 0;
    int frames = 0;
    int pictures = 0;
    bool failed = false;
};

struct TraceState {
    std::string armed;  // folder of the next frame to record
    // BeginFrame points current at an entry in here; map entries stay in place when other folders
    // are added.
    std::map<std::string, TraceInHand> traces;
    std::string folder;              // the trace the frame in progress goes to
    TraceInHand* current = nullptr;  // while a frame is being recorded
    bool dumping = false;            // our own read-backs are not part of the frame
};

TraceState& State() {
    static TraceState state;
    return state;
}

template <typename T>
void Put(const T& value) {
    auto& ops = State().current->ops;
    // Values are stored as they lie in memory, so their sizes and byte order are part of the
    // format.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    ops.insert(ops.end(), bytes, bytes + sizeof(T));
}

void PutBytes(const void* data, std::size_t size) {
    auto& ops = State().current->ops;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    ops.insert(ops.end(), bytes, bytes + size);
}

void PutRect(const SDL_Rect* rect) {
    // The four numbers follow even for a null rectangle, so the record has the same length either
    // way: 1 + 16 = 17 bytes.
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
    TraceInHand& t = *s.current;
    // 0 stands for SDL's default target; texture ids begin at 1.
    if (!texture) return 0;
    if (auto it = t.ids.find(texture); it != t.ids.end()) return it->second;
    // From here on a TEXTURE record is added to the stream. Callers therefore call Known before
    // putting their own op byte, or this record would land inside theirs.
    const int id = ++t.lastId;
    t.ids.emplace(texture, id);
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
        // Without blending, the copy receives colour and alpha unchanged. The blend mode, target
        // and clip are put back afterwards because the frame in progress still depends on them.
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
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    // Recording carries on, but the flag makes Finish report an error for this trace.
    if (ec || !pixels.SavePng((std::filesystem::path(s.folder) / ("texture_" + std::to_string(id) + ".png")).string()))
        t.failed = true;
    ++t.pictures;
    return id;
}

bool Recording() {
    const auto& s = State();
    return s.current && !s.dumping && Device::Renderer();
}

}  // namespace

void DrawTrace::RecordNextFrame(const std::string& folder) { State().armed = folder; }
bool DrawTrace::Armed() { return !State().armed.empty(); }

void DrawTrace::BeginFrame() {
    auto& s = State();
    // Without a renderer the request stays armed for a later frame.
    if (s.armed.empty() || !Device::Renderer()) return;
    s.folder = std::move(s.armed);
    s.armed.clear();
    TraceInHand& t = s.traces[s.folder];
    s.current = &t;
    // The 12-byte header is written once per trace; arming the same folder again adds frames after
    // it.
    if (t.frames == 0 && t.ops.empty()) {
        static constexpr char MAGIC[8] = {'P', 'N', 'V', 'T', 'R', 'A', 'C', 'E'};
        PutBytes(MAGIC, sizeof MAGIC);
        Put(std::uint32_t{1});
    }
    // Each frame starts on the target the frame before it left bound.
    Trace::Target(SDL_GetRenderTarget(Device::Renderer()));
}

void DrawTrace::EndFrame() {
    auto& s = State();
    if (!s.current) return;
    Put(END);
    ++s.current->frames;
    s.current = nullptr;
}

int DrawTrace::FramesRecorded(const std::string& folder) {
    const auto& s = State();
    const auto it = s.traces.find(folder);
    return it == s.traces.end() ? 0 : it->second.frames;
}

void DrawTrace::Finish() {
    auto& s = State();
    // Closes a frame still in progress, so that its records end with END and it is counted.
    EndFrame();
    for (auto& [folder, t] : s.traces) {
        if (t.frames == 0) continue;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::ofstream out(std::filesystem::path(folder) / "frame.trace", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(t.ops.data()), static_cast<std::streamsize>(t.ops.size()));
        if (!ec && out && !t.failed)
            Log::Info("frame trace written to " + folder + " (" + std::to_string(t.frames) + " frames, " +
                      std::to_string(t.pictures) + " pictures)");
        else
            Log::Error("frame trace could not be written to " + folder);
    }
    // Ids and headers start over after this, and a later trace for the same folder replaces its
    // frame.trace.
    s.traces.clear();
}

namespace Trace {

bool Active() { return State().current != nullptr; }

// Runs whether or not a frame is being recorded, because an address can be reused between frames.
void Forget(SDL_Texture* texture) {
    // Its id stays in each trace for the frames that used it; a texture born at this address later
    // is declared afresh.
    for (auto& [folder, t] : State().traces) t.ids.erase(texture);
}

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
    // -1 means no texture, as Known already uses 0 for the default target.
    const int id = texture ? Known(texture) : -1;
    Put(GEOMETRY);
    Put(id);
    Put(static_cast<std::uint32_t>(blend));
    Put(count);
    // A quad with 4 vertices of 20 bytes and 6 indices takes 1 + 4 + 4 + 4 + 80 + 4 + 24 = 121
    // bytes in all.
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
    // Rows are packed without their padding, at 4 bytes a pixel: with w = 10 and pitch 64, 40
    // bytes are kept and 24 skipped.
    for (int y = 0; y < rect.h; ++y, row += pitch) PutBytes(row, static_cast<std::size_t>(rect.w) * 4);
}

}  // namespace Trace

}  // namespace Engine
