#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/gfx/TraceRecorder.h"
#include "engine/gfx/WorldRenderer.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {

struct Overlay {
    int handle;
    int order;
    std::function<void()> draw;
};

struct GraphicsState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderTarget> frame;  // every frame is drawn here, then shown
    bool headless = false;
    bool software = false;
    bool vsync = false;  // what the renderer was last set to
    // The window's place before it went full screen, which is the place to remember.
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
    std::string rendererName;
    std::vector<Overlay> overlays;
    int nextOverlay = 1;
    Color clearColor = Color::Black();
    WorldRenderer::Stats stats;
    bool drawOnDemand = false;
    bool frameRequested = false;
    bool finishEveryFrame = false;
    bool lastFrameDrawn = false;
    bool frameStale = false;  // the last frame was skipped: the frame buffer holds an older one
    bool photo = false;       // CapturePhoto is drawing
    int framesInFlight = 0;
    std::function<bool()> holdPicture;
    int warmedUp = 0;  // of the pipelines WarmUp draws with, one a frame
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

bool ProbeCustomBlend(SDL_Renderer* renderer) {
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!probe) return false;
    const bool ok = SDL_SetTextureBlendMode(probe, Device::MaskBlend(true)) == 0;
    SDL_DestroyTexture(probe);
    return ok;
}

bool MakeFrameTarget(int width, int height) {
    auto& s = State();
    s.frame = RenderTarget::Create(std::max(1, width), std::max(1, height));
    if (!s.frame) return false;
    Device::SetBaseTarget(Device::Native(s.frame->texture().get()), s.frame->width(), s.frame->height());
    Screen::Set(s.frame->width(), s.frame->height());
    return true;
}

// How many drawn frames a headless run lets the GL driver queue before it waits for them. Nothing
// presents offscreen, so without a wait llvmpipe keeps every frame's commands and memory grows by
// about 0.12 MB a frame. Measured at 1080 x 1920: waiting every 8 frames keeps the peak as low as
// waiting every frame (149 MB) for less than half the wall time; a flush without the wait, or a wait
// every 16 frames, still lets memory climb.
constexpr int HEADLESS_FRAMES_IN_FLIGHT = 8;

}  // namespace

namespace {
// A remembered place on a display that has since gone would open the window where no one sees it.
bool OnSomeDisplay(int x, int y, int width, int height) {
    const SDL_Rect window{x, y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, overlap{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
            overlap.w >= 100 && overlap.h >= 100)
            return true;
    }
    return false;
}

void SetIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    std::optional<Image> icon = Image::LoadPng(path);
    if (!icon) {
        Log::Warning("Graphics: the window icon " + path + " could not be read");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->data(), icon->width(), icon->height(), 32,
                                                              icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}
}  // namespace

bool Graphics::Open(const GraphicsOptions& options) {
    auto& s = State();
    if (s.renderer) {
        Log::Warning("Graphics: already open");
        return true;
    }
    if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Graphics: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.placed && !options.headless && OnSomeDisplay(options.x, options.y, options.width, options.height)) {
        x = options.x;
        y = options.y;
    }
    s.window = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!s.window) {
        Log::Error(std::string("Graphics: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync && !options.headless) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    s.renderer = SDL_CreateRenderer(s.window, -1, rendererFlags);
    if (!s.renderer) {
        Log::Warning(std::string("Graphics: no accelerated renderer (") + SDL_GetError() + "); using software");
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!s.renderer) {
        Log::Error(std::string("Graphics: cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (!options.headless) {
        SetIcon(s.window, options.iconPath);
        if (options.fullscreen) ToggleFullscreen();
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    s.rendererName = info.name ? info.name : "unknown";
    s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || s.rendererName == "software";
    s.headless = options.headless;
    s.vsync = options.vsync && !options.headless;
    const bool customBlend = ProbeCustomBlend(s.renderer);
    Device::Attach(s.renderer, customBlend);

    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    if (!MakeFrameTarget(w, h)) {
        Log::Error("Graphics: cannot create the frame buffer");
        Close();
        return false;
    }
    Log::Info("Graphics: renderer '" + s.rendererName + "' on video driver '" +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + "', " + std::to_string(w) + "x" +
              std::to_string(h) + (customBlend ? "" : ", masks composed on the CPU") +
              (s.headless ? ", headless" : ""));
    return true;
}

void Graphics::Close() {
    auto& s = State();
    if (!s.renderer && !s.window) return;
    // Our own textures go first, while the renderer that owns them still exists.
    WorldRenderer::ReleaseLayers();
    // At shutdown the cache has already gone (it is torn down before drawing); do not make a new one.
    if (SubsystemSlot<TextureCache>::Exists()) TextureCache::Get().Clear();
    s.frame.reset();
    s.warmedUp = 0;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    Device::Detach();
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    s.rendererName.clear();
    s.frameStale = false;  // the next renderer starts with a frame buffer of its own
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Graphics::IsOpen() { return State().renderer != nullptr; }
bool Graphics::isHeadless() { return State().headless; }
const std::string& Graphics::rendererName() { return State().rendererName; }
bool Graphics::isSoftware() { return State().software; }
std::uint32_t Graphics::WindowId() { return State().window ? SDL_GetWindowID(State().window) : 0; }

void Graphics::ToggleFullscreen() {
    auto& s = State();
    if (!s.window || s.headless) return;
    const bool full = isFullscreen();
    if (!full) SDL_GetWindowPosition(s.window, &s.windowedX, &s.windowedY);
    if (!full) SDL_GetWindowSize(s.window, &s.windowedW, &s.windowedH);
    if (SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Graphics: full screen could not be toggled: ") + SDL_GetError());
}

bool Graphics::isFullscreen() {
    auto& s = State();
    return s.window && (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Graphics::WindowRect(int& x, int& y, int& width, int& height) {
    auto& s = State();
    if (!s.window) return false;
    if (isFullscreen() && s.windowedW > 0) {
        x = s.windowedX;
        y = s.windowedY;
        width = s.windowedW;
        height = s.windowedH;
        return true;
    }
    SDL_GetWindowPosition(s.window, &x, &y);
    SDL_GetWindowSize(s.window, &width, &height);
    return true;
}

void Graphics::OnResize(int width, int height) {
    auto& s = State();
    if (!s.renderer) return;
    // The frame buffer takes the size the application reports; presenting stretches it over the
    // window's back buffer should the two ever differ (high-density displays).
    const int w = std::max(1, width), h = std::max(1, height);
    if (s.frame && s.frame->width() == w && s.frame->height() == h) return;
    WorldRenderer::ReleaseLayers();
    if (!MakeFrameTarget(w, h))
        Log::Error("Graphics: cannot resize the frame buffer to " + std::to_string(w) + "x" + std::to_string(h));
}

void Graphics::OnDeviceReset(bool deviceLost) {
    if (!State().renderer) return;
    Texture::RestoreAll(deviceLost);
    RequestFrame();
}

void Graphics::RenderFrame() {
    auto& s = State();
    if (!s.renderer || !s.frame) return;
    const bool draw = !s.drawOnDemand || s.frameRequested;
    // Someone will read this frame (a capture, a screenshot): it shows every picture asked for.
    if (s.frameRequested) PictureLoader::Get().FinishAll();
    s.frameRequested = false;
    s.lastFrameDrawn = draw;
    // A held frame shows the frame buffer again, which holds the frame before only when that one
    // was drawn in full.
    const bool hold = draw && !s.frameStale && s.holdPicture && s.holdPicture();
    // A skipped frame still walks the scene and builds every batch, so whatever drawing computes on
    // the CPU (layouts, text, particle meshes) happens exactly as in a drawn frame.
    Device::SetDiscard(!draw || hold);
    DrawScene();
    Device::SetDiscard(false);
    if (!draw) {
        s.frameStale = true;
        return;
    }
    s.frameStale = false;
    Present();
}

void Graphics::SetPictureHold(std::function<bool()> holding) { State().holdPicture = std::move(holding); }

namespace {
// A software GL builds the code of a way of drawing (blended or not, sampled or filled) the first
// time it draws that way: 10 ms of the first frame that shows a picture. The two frames before it
// show nothing yet, so they draw a transparent speck each way before their clear: the blended picture
// (the dearest) in the first, the rest in the second.
void WarmUp() {
    auto& s = State();
    if (s.warmedUp >= 2) return;
    const int frame = s.warmedUp++;
    static constexpr std::uint8_t clear[4] = {0, 0, 0, 0};
    SDL_Texture* speck = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!speck) return;
    SDL_UpdateTexture(speck, nullptr, clear, 4);
    SDL_SetTextureScaleMode(speck, SDL_ScaleModeLinear);
    Device::PushTarget(Device::Native(s.frame->texture().get()), s.frame->width(), s.frame->height());
    const SDL_Rect corner{0, 0, 2, 2};
    SDL_SetTextureBlendMode(speck, frame == 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, speck, nullptr, &corner);
    if (frame == 1) {
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(s.renderer, &corner);
    }
    SDL_RenderFlush(s.renderer);
    Device::PopTarget();
    SDL_DestroyTexture(speck);
}
}  // namespace

void Graphics::DrawScene() {
    auto& s = State();
    Device::SetBaseTarget(Device::Native(s.frame->texture().get()), s.frame->width(), s.frame->height());
    if (!Device::Discarding()) WarmUp();
    Camera* camera = Camera::main();
    // Held back with the frame's draws: what opaque pictures drawn over it hide is not cleared.
    if (!Device::Discarding()) {
        Device::HoldClear(camera ? camera->backgroundColor() : s.clearColor);
        if (!Draw::CurrentSavings().skipCovered) Device::EmitHeldDraws();
    }
    if (camera)
        WorldRenderer::Draw(*camera, s.stats);
    else
        s.stats = {};
    // A drawer may add or remove drawers; run the list as it stood.
    auto overlays = s.overlays;
    for (const Overlay& o : overlays)
        if (o.draw) o.draw();
    Device::EmitHeldDraws();
}

void Graphics::Present() {
    auto& s = State();
    if (s.headless) {
        if (s.finishEveryFrame || ++s.framesInFlight >= HEADLESS_FRAMES_IN_FLIGHT) {
            Device::FinishGpuWork();
            s.framesInFlight = 0;
        } else {
            SDL_RenderFlush(s.renderer);
        }
        return;
    }
    // The game chooses vertical sync through Time (it turns it off and caps the rate at 60 itself).
    const bool wantVSync = Time::vSyncCount() > 0;
    if (wantVSync != s.vsync) {
        if (SDL_RenderSetVSync(s.renderer, wantVSync ? 1 : 0) != 0)
            Log::Warning(std::string("vertical sync could not be changed: ") + SDL_GetError());
        s.vsync = wantVSync;  // asked once; a refusal is not repeated every frame
    }
    Trace::Target(nullptr);
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    Trace::Clip(nullptr);
    SDL_Texture* frame = Device::Native(s.frame->texture().get());
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(s.renderer, frame, nullptr, nullptr);
    Trace::Copy(frame, SDL_BLENDMODE_NONE, nullptr, nullptr);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_BLEND);
    SDL_RenderPresent(s.renderer);
    Device::SetBaseTarget(frame, s.frame->width(), s.frame->height());
    if (s.finishEveryFrame) Device::FinishGpuWork();
}

void Graphics::SetDrawOnDemand(bool onDemand) { State().drawOnDemand = onDemand; }
bool Graphics::drawOnDemand() { return State().drawOnDemand; }
void Graphics::RequestFrame() { State().frameRequested = true; }
bool Graphics::lastFrameDrawn() { return State().lastFrameDrawn; }
void Graphics::SetFinishEveryFrame(bool finish) { State().finishEveryFrame = finish; }

int Graphics::AddOverlayDrawer(int order, std::function<void()> draw) {
    auto& s = State();
    const int handle = s.nextOverlay++;
    auto at = std::upper_bound(s.overlays.begin(), s.overlays.end(), order,
                               [](int value, const Overlay& o) { return value < o.order; });
    s.overlays.insert(at, Overlay{handle, order, std::move(draw)});
    return handle;
}

void Graphics::RemoveOverlayDrawer(int handle) {
    auto& list = State().overlays;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Overlay& o) { return o.handle == handle; }),
               list.end());
}

void Graphics::WaitForGpu() { Device::FinishGpuWork(); }

bool Graphics::CaptureScreen(Image& out) {
    auto& s = State();
    if (!s.frame) {
        Log::Error("Graphics: CaptureScreen while graphics is closed");
        return false;
    }
    // A capture shows every picture asked for: the frame is drawn again if some were still on their way.
    if (PictureLoader::Get().Pending() > 0) {
        PictureLoader::Get().FinishAll();
        s.frameStale = true;
    }
    // Nobody asked for this frame in advance (RequestFrame), so it was not drawn: draw the scene as it
    // stands now. It is the frame's scene unless something changed it after the Render phase.
    if (s.frameStale) {
        DrawScene();
        s.frameStale = false;
    }
    return s.frame->ReadPixels(out);
}

bool Graphics::CapturePhoto(Image& out) {
    auto& s = State();
    if (!s.frame) {
        Log::Error("Graphics: CapturePhoto while graphics is closed");
        return false;
    }
    PictureLoader::Get().FinishAll();
    s.photo = true;
    DrawScene();
    s.photo = false;
    s.frameStale = true;
    return s.frame->ReadPixels(out);
}

bool Graphics::drawingPhoto() { return State().photo; }

void Graphics::SetClearColor(Color color) { State().clearColor = color; }
int Graphics::lastSpritesDrawn() { return State().stats.spritesDrawn; }
int Graphics::lastMaskLayers() { return State().stats.maskLayers; }

}  // namespace Engine
