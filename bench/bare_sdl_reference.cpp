// The yardstick for the game's own figures: the loading screen's pictures (same files, places, sizes
// and blending) drawn with nothing but SDL_Renderer at 1080 x 1920, headless through the same
// offscreen driver. No engine code is linked, so the difference is what our layer costs.
//
//   bare_sdl_reference [--frames N] [--content DIR]
//
// Draws N frames (default 1: start, one frame, quit), waiting for the GPU inside every frame, then
// prints one JSON object: frames, median and 95th percentile frame time (wall and CPU of the main
// thread), the wall-clock time the first frame was finished (to hold against the launch time), and
// peak resident memory.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// The replay doesn't lay anything out with these; the loading-screen rectangles in main do, and
// their literal 540 is half of this width, so the two must change together.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// Steady clock, whose starting point is arbitrary: only the difference of two readings means
// anything, but it never jumps when the system time is set.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// System clock, so the value can be compared with a time taken in another process. It can be
// adjusted while running, which is why frame lengths come from WallSeconds instead.
double UnixSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread alone. Time spent asleep or waiting does not count, nor does work
// done on threads the driver may run.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Reads the peak resident set from the VmHWM entry, which the kernel gives in kB: 2048 there
// returns 2097152. Returns -1 when the file cannot be opened or has no such entry, so a missing
// figure is not mistaken for zero.
long long PeakRssBytes() {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%lld", &kb);
    std::fclose(file);
    return kb < 0 ? -1 : kb * 1024;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// Nearest-rank percentile, with no interpolation: for 10 values, p = 0.95 gives ceil(9.5) = 10,
// the largest, and p = 0.5 gives the 5th smallest. The vector is taken by value because it is
// sorted here while the caller's stays in frame order. Empty input gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Held to at least 1, since a rank of 0 would wrap around when 1 is taken off below.
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p * static_cast<double>(values.size()))));
    return values[std::min(values.size(), rank) - 1];
}

// The store keeps most pictures the game names as .png in a .webp file of the same name (its manifest
// says so); SDL_image reads either by content.
SDL_Texture* LoadPicture(SDL_Renderer* renderer, std::string path) {
    // Opened only to see whether the file exists under its own name. If it doesn't, a path ending
    // in .png is tried as .webp, so Logo.png becomes Logo.webp; other paths go on unchanged and
    // fail in IMG_Load.
    if (std::FILE* own = std::fopen(path.c_str(), "rb"))
        std::fclose(own);
    else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        path = path.substr(0, path.size() - 4) + ".webp";
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        std::fprintf(stderr, "bare_sdl_reference: cannot load %s: %s\n", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // The texture holds its own copy of the pixels, so the surface can go at once. The caller owns
    // the texture, and gets null if it could not be made.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// --- replaying a frame the game recorded (--draw-trace): the same calls, the same pictures ---

class TraceReader {
public:
    // Owns the trace's bytes. Pointers handed out by Take point into them, so they last as long as
    // the reader and survive a Seek.
    explicit TraceReader(std::vector<unsigned char> bytes) : data(std::move(bytes)) {}
    template <typename T>
    bool Get(T& out) {
        // When too few bytes are left, the read fails and the position stays put. Values are
        // copied out with memcpy because records are packed and a field may start at an unaligned
        // offset; they are read in the machine's own byte order.
        if (at + sizeof(T) > data.size()) return false;
        std::memcpy(&out, data.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    const unsigned char* Take(std::size_t size) {
        if (at + size > data.size()) return nullptr;
        const unsigned char* p = data.data() + at;
        at += size;
        return p;
    }
    // A rectangle takes 17 bytes, a flag and four ints, and the ints are there even when the flag
    // is 0. Reading them regardless keeps the reader in step with the records.
    bool GetRect(SDL_Rect& rect, bool& present) {
        unsigned char has = 0;
        if (!Get(has) || !Get(rect.x) || !Get(rect.y) || !Get(rect.w) || !Get(rect.h)) return false;
        present = has != 0;
        return true;
    }
    std::size_t position() const { return at; }
    void Seek(std::size_t to) { at = to; }

private:
    std::vector<unsigned char> data;
    std::size_t at = 0;
};

// These are the tag bytes that open each record in the trace file. They count up from 1, so END is
// 9; inserting one in the middle would renumber those after it and misread existing traces.
enum TraceOp : unsigned char { TEXTURE = 1, TARGET, CLIP, CLEAR, SCALE, GEOMETRY, COPY, UPDATE, END };

// Filled by LoadTrace and played by ReplayFrame. The frame offsets are positions in the reader's
// bytes. The textures are raw pointers which main destroys, before the renderer.
struct Trace {
    std::vector<SDL_Texture*> textures;  // by id; 0 is the window
    std::vector<std::size_t> frames;     // where each recorded frame begins
    std::unique_ptr<TraceReader> reader;
};

// Appends to out without clearing it. An empty file counts as read; LoadTrace then turns it down
// for having no header.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char buffer[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.insert(out.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

// Makes every texture the frame uses, filled with what it held when the frame began. Returns false
// with a message for a missing or damaged trace.
bool LoadTrace(SDL_Renderer* renderer, const std::string& folder, Trace& trace) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(folder + "/frame.trace", bytes)) {
        std::fprintf(stderr, "bare_sdl_reference: cannot read %s/frame.trace\n", folder.c_str());
        return false;
    }
    trace.reader = std::make_unique<TraceReader>(std::move(bytes));
    TraceReader& r = *trace.reader;
    // The header is eight letters and a four-byte version, so the first frame begins at offset 12.
    // Take gives null for a shorter file, which has to be tested before the comparison.
    const unsigned char* magic = r.Take(8);
    unsigned version = 0;
    if (!magic || std::memcmp(magic, "PNVTRACE", 8) != 0 || !r.Get(version) || version != 1) {
        std::fprintf(stderr, "bare_sdl_reference: %s/frame.trace is not a version 1 frame trace\n", folder.c_str());
        return false;
    }
    // Slot 0 stays null, so looking up id 0 gives the null that SDL takes as the window.
    trace.textures.assign(1, nullptr);
    // Texture declarations are spread through the frames (first sight); gather them all up front.
    unsigned char op = 0;
    // The start of the first frame, then one more offset after each END. Two recorded frames push
    // three offsets, and the last is dropped after the loop. Records that follow the final END are
    // dropped with it, as they belong to no finished frame.
    trace.frames.push_back(r.position());
    while (r.Get(op)) {
        if (op == END) {
            trace.frames.push_back(r.position());
            continue;
        }
        int id = 0, w = 0, h = 0, access = 0, scale = 0, n = 0;
        unsigned blend = 0;
        SDL_Rect rect{};
        bool has = false;
        bool ok = true;
        switch (op) {
            case TEXTURE: {
                // Id 0 is refused because it stands for the window, and a zero or negative size
                // could not make a texture.
                ok = r.Get(id) && r.Get(w) && r.Get(h) && r.Get(access) && r.Get(scale) && id > 0 && w > 0 && h > 0;
                if (!ok) break;
                const std::string png = folder + "/texture_" + std::to_string(id) + ".png";
                SDL_Surface* loaded = IMG_Load(png.c_str());
                // Brought to RGBA byte order whatever the PNG held, to match the texture created
                // next and the four bytes a pixel that UPDATE records carry.
                SDL_Surface* pixels = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
                if (loaded) SDL_FreeSurface(loaded);
                SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, w, h);
                if (!pixels || !t || pixels->w != w || pixels->h != h) {
                    std::fprintf(stderr, "bare_sdl_reference: %s is missing or the wrong size\n", png.c_str());
                    return false;
                }
                if (access == SDL_TEXTUREACCESS_TARGET) {
                    // Targets cannot always be uploaded to: draw the starting picture into it.
                    SDL_Texture* upload = SDL_CreateTextureFromSurface(renderer, pixels);
                    SDL_SetRenderTarget(renderer, t);
                    // With blending off the picture replaces the target's contents, alpha
                    // included, instead of mixing with whatever a new target holds.
                    SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_NONE);
                    SDL_RenderCopy(renderer, upload, nullptr, nullptr);
                    SDL_SetRenderTarget(renderer, nullptr);
                    SDL_DestroyTexture(upload);
                } else {
                    SDL_UpdateTexture(t, nullptr, pixels->pixels, pixels->pitch);
                }
                SDL_FreeSurface(pixels);
                SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(scale));
                // Ids may come with gaps or out of order: meeting id 5 first grows the table to
                // six slots and leaves 1 to 4 null.
                if (trace.textures.size() <= static_cast<std::size_t>(id)) trace.textures.resize(id + 1, nullptr);
                trace.textures[id] = t;
                break;
            }
            // From here on the records are only stepped over, to find the frame boundaries and
            // prove that their bytes are there. ReplayFrame leans on this and does not check its
            // reads, so a change to a record's layout must be made in both switches.
            case TARGET: ok = r.Get(id); break;
            case CLIP: ok = r.GetRect(rect, has); break;
            case CLEAR: ok = r.Take(4) != nullptr; break;
            case SCALE: ok = r.Get(id) && r.Get(scale); break;
            case GEOMETRY:
                // The same n serves for the vertex count and then the index count. Each is checked
                // for being negative before it is multiplied, where it would turn into a huge
                // unsigned size.
                ok = r.Get(id) && r.Get(blend) && r.Get(n) && n >= 0 && r.Take(sizeof(SDL_Vertex) * n) && r.Get(n) &&
                     n >= 0 && r.Take(sizeof(int) * n);
                break;
            case COPY: ok = r.Get(id) && r.Get(blend) && r.GetRect(rect, has) && r.GetRect(rect, has); break;
            // Pixels are stored without row padding: a 10 x 5 update is followed by 200 bytes.
            case UPDATE: ok = r.Get(id) && r.GetRect(rect, has) && r.Take(std::size_t(rect.w) * rect.h * 4); break;
            // Records carry no length, so an unknown tag cannot be skipped and the trace is given
            // up as damaged.
            default: ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bare_sdl_reference: %s/frame.trace is damaged\n", folder.c_str());
            return false;
        }
    }
    trace.frames.pop_back();  // the last END begins no frame
    if (trace.frames.empty()) {
        std::fprintf(stderr, "bare_sdl_reference: %s/frame.trace holds no frame\n", folder.c_str());
        return false;
    }
    return true;
}

// Null for 0, for a negative or too large id, and for an id that was never declared. Callers pass
// the null on to SDL, where as a render target it means the window.
SDL_Texture* TextureOf(const Trace& trace, int id) {
    return id > 0 && static_cast<std::size_t>(id) < trace.textures.size() ? trace.textures[id] : nullptr;
}

// One recorded frame: every call as the game made it, in its order, with nothing of ours in between.
void ReplayFrame(SDL_Renderer* renderer, Trace& trace, std::size_t frame) {
    // Needs a trace that LoadTrace accepted. The frame number wraps, so with 3 recorded frames
    // number 7 plays the second one. Target, clip, sampling and texture contents are not reset
    // here: a frame starts from what the one before it left, so the recorded order matters.
    TraceReader& r = *trace.reader;
    r.Seek(trace.frames[frame % trace.frames.size()]);
    unsigned char op = 0;
    while (r.Get(op) && op != END) {
        int id = 0, w = 0, h = 0, access = 0, scale = 0, count = 0, indexCount = 0;
        unsigned blend = 0;
        SDL_Rect a{}, b{};
        bool hasA = false, hasB = false;
        switch (op) {
            // LoadTrace has already made this texture; the fields are read only to get past them.
            case TEXTURE: r.Get(id), r.Get(w), r.Get(h), r.Get(access), r.Get(scale); break;
            case TARGET:
                r.Get(id);
                SDL_SetRenderTarget(renderer, TextureOf(trace, id));
                break;
            case CLIP:
                r.GetRect(a, hasA);
                // A null rectangle turns clipping off.
                SDL_RenderSetClipRect(renderer, hasA ? &a : nullptr);
                break;
            case CLEAR: {
                const unsigned char* c = r.Take(4);
                SDL_SetRenderDrawColor(renderer, c[0], c[1], c[2], c[3]);
                SDL_RenderClear(renderer);
                break;
            }
            case SCALE:
                r.Get(id), r.Get(scale);
                // As the game does: batches already queued keep the sampling they were drawn with.
                SDL_RenderFlush(renderer);
                SDL_SetTextureScaleMode(TextureOf(trace, id), static_cast<SDL_ScaleMode>(scale));
                break;
            case GEOMETRY: {
                r.Get(id), r.Get(blend), r.Get(count);
                const auto* vertices = reinterpret_cast<const SDL_Vertex*>(r.Take(sizeof(SDL_Vertex) * count));
                r.Get(indexCount);
                const auto* indices = reinterpret_cast<const int*>(r.Take(sizeof(int) * indexCount));
                SDL_Texture* t = TextureOf(trace, id);
                // SDL takes the blend mode from the texture when there is one and from the
                // renderer's draw state for untextured triangles, so it has to be set in a
                // different place for each.
                if (t)
                    SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blend));
                else
                    SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(blend));
                // With no indices the vertices are used in order, three to a triangle. Null must
                // be passed for that, because Take(0) still returns a pointer.
                SDL_RenderGeometry(renderer, t, vertices, count, indexCount ? indices : nullptr, indexCount);
                break;
            }
            case COPY: {
                r.Get(id), r.Get(blend), r.GetRect(a, hasA), r.GetRect(b, hasB);
                SDL_Texture* t = TextureOf(trace, id);
                SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(blend));
                // A rectangle recorded as absent becomes null, which means the whole picture as
                // source and the whole target as destination.
                SDL_RenderCopy(renderer, t, hasA ? &a : nullptr, hasB ? &b : nullptr);
                break;
            }
            case UPDATE: {
                r.Get(id), r.GetRect(a, hasA);
                const unsigned char* pixels = r.Take(std::size_t(a.w) * a.h * 4);
                SDL_UpdateTexture(TextureOf(trace, id), &a, pixels, a.w * 4);
                break;
            }
            default: return;
        }
    }
}

}  // namespace

// With --trace it times a recorded scene and returns early; otherwise it times the loading screen.
// Exit code 2 is a bad command line, 1 a failure to set up, load or write.
int main(int argc, char** argv) {
    int frames = 1;
    std::string content = PINAVELI_CONTENT_DIR;
    std::string traceFolder, tracePicture;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--frames" && i + 1 < argc) {
            // Text that is no number reads as 0 and is raised to 1, so there is at least one frame
            // to report.
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (flag == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (flag == "--trace" && i + 1 < argc) {
            traceFolder = argv[++i];
        } else if (flag == "--trace-picture" && i + 1 < argc) {
            tracePicture = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: bare_sdl_reference [--frames N] [--content DIR] [--trace FOLDER [--trace-picture FILE.png]]\n");
            return 2;
        }
    }
    // Must come before SDL_Init, which is where the video driver is chosen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("reference", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl_reference: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    // Looked up after the renderer exists, since creating it is what loads OpenGL and makes a
    // context current. It may be null, so each call below tests it first.
    auto glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

    if (!traceFolder.empty()) {
        Trace trace;
        if (!LoadTrace(renderer, traceFolder, trace)) return 1;
        std::vector<double> wall, cpu;
        // Each frame once untimed, so the driver has made every texture resident and compiled every
        // shader; then the recorded frames in turn, as the game drew them.
        for (std::size_t frame = 0; frame < trace.frames.size(); ++frame) ReplayFrame(renderer, trace, frame);
        // SDL queues draw calls. Left unflushed, the tail of the warm-up would be carried out and
        // charged inside the first timed frame.
        SDL_RenderFlush(renderer);
        if (glFinish) glFinish();
        for (int frame = 0; frame < frames; ++frame) {
            const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
            ReplayFrame(renderer, trace, static_cast<std::size_t>(frame));
            // The replay never presents, so this flush is what hands the queued calls to the
            // driver; glFinish can only wait for work that has reached it.
            SDL_RenderFlush(renderer);
            if (glFinish) glFinish();
            wall.push_back((WallSeconds() - wall0) * 1000.0);
            cpu.push_back((CpuSeconds() - cpu0) * 1000.0);
        }
        // collection_bench reads this output by searching for the group name and then the field
        // name followed by a colon and one space. A renamed field or changed spacing would read
        // there as 0. The texture figure leaves out slot 0, the window.
        std::printf(
            "{\"frames\": %d, \"wallMs\": {\"median\": %.3f, \"p95\": %.3f, \"mean\": %.3f}, "
            "\"cpuMs\": {\"median\": %.3f, \"p95\": %.3f, \"mean\": %.3f}, \"recordedFrames\": %zu, \"textures\": "
            "%zu}\n",
            frames, Percentile(wall, 0.5), Percentile(wall, 0.95), Mean(wall), Percentile(cpu, 0.5),
            Percentile(cpu, 0.95), Mean(cpu), trace.frames.size(), trace.textures.size() - 1);
        if (!tracePicture.empty()) {
            // Played again, untimed, because the timed loop may have stopped elsewhere: with 3
            // recorded frames and --frames 1 it ended on the first.
            ReplayFrame(renderer, trace, trace.frames.size() - 1);
            // What the last recorded frame left in the target it ended on (the game's frame buffer), to hold
            // against the game's own capture of that frame.
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            // The window's size is only the fallback; a frame that ended on a texture target is
            // saved at that texture's size.
            if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
            SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (!out || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0 ||
                IMG_SavePNG(out, tracePicture.c_str()) != 0) {
                std::fprintf(stderr, "bare_sdl_reference: cannot write %s\n", tracePicture.c_str());
                return 1;
            }
            SDL_FreeSurface(out);
        }
        // Destroyed before the renderer, which frees the textures it still has and would leave
        // these pointers dangling. Slot 0 and unused ids are null.
        for (SDL_Texture* t : trace.textures)
            if (t) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
        return 0;
    }

    const std::string resources = content + "/Resources/";
    SDL_Texture* background = LoadPicture(renderer, resources + "UI/Loading/Background.png");
    SDL_Texture* logo = LoadPicture(renderer, resources + "UI/Loading/Logo.png");
    TTF_Font* font = TTF_OpenFont((resources + "Fonts/Comfortaa-Regular.ttf").c_str(), 64);
    SDL_Texture* caption = nullptr;
    int captionW = 0, captionH = 0;
    if (font) {
        if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, "LOADING...", SDL_Color{0xC4, 0x62, 0x8F, 0xFF})) {
            // The text's size is kept because the surface is freed here and captionRect needs it
            // later.
            captionW = text->w;
            captionH = text->h;
            caption = SDL_CreateTextureFromSurface(renderer, text);
            SDL_FreeSurface(text);
        }
    }
    // A font that failed to open leaves the caption null too, so past this point the font is known
    // to be there for TTF_CloseFont.
    if (!background || !logo || !caption) return 1;

    // The loading screen in SDL's top-left space: the canvas is the screen at the reference size.
    const SDL_Rect logoRect{540 - 450, HEIGHT - (960 + 260) - 210, 900, 420};
    const SDL_Rect captionBox{540 - 152, HEIGHT - 340 - 55, 520, 110};
    // The caption keeps its own size, starts at the box's left edge, 388, and is centred in its
    // height: a text 80 high gets y = 1525 + 15 = 1540.
    const SDL_Rect captionRect{captionBox.x, captionBox.y + (captionBox.h - captionH) / 2, captionW, captionH};

    std::vector<double> wall, cpu;
    // Room is made beforehand because wall's push_back runs before the CPU clock is read again;
    // growing the vector there would count in that frame's CPU time.
    wall.reserve(static_cast<std::size_t>(frames));
    cpu.reserve(static_cast<std::size_t>(frames));
    double firstFrameAt = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
        SDL_SetRenderDrawColor(renderer, 0xFB, 0xE3, 0xEE, 0xFF);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 0xF6, 0xE2, 0xF2, 0xFF);
        // At full alpha this fill hides the cleared colour completely; what it adds is the cost of
        // one more full-screen layer drawn with blending on.
        SDL_RenderFillRect(renderer, nullptr);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        SDL_RenderCopy(renderer, logo, nullptr, &logoRect);
        SDL_RenderCopy(renderer, caption, nullptr, &captionRect);
        SDL_RenderPresent(renderer);
        // Waits for the drawing itself, so the readings below cover the finished frame and not
        // just the time to submit it.
        if (glFinish) glFinish();
        wall.push_back((WallSeconds() - wall0) * 1000.0);
        cpu.push_back((CpuSeconds() - cpu0) * 1000.0);
        // Stamped after the wait, when the frame is really complete, and after both clocks were
        // read, so it adds nothing to the first frame's figures.
        if (frame == 0) firstFrameAt = UnixSeconds();
    }
    std::printf(
        "{\"frames\": %d, \"wallMs\": {\"median\": %.3f, \"p95\": %.3f}, "
        "\"cpuMs\": {\"median\": %.3f, \"p95\": %.3f}, \"firstFrameAtUnixSeconds\": %.6f, "
        "\"peakRssBytes\": %lld}\n",
        frames, Percentile(wall, 0.5), Percentile(wall, 0.95), Percentile(cpu, 0.5), Percentile(cpu, 0.95),
        firstFrameAt, PeakRssBytes());
    // Textures go before the renderer that owns them, and the font before TTF_Quit shuts its
    // library down.
    SDL_DestroyTexture(caption);
    SDL_DestroyTexture(logo);
    SDL_DestroyTexture(background);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
