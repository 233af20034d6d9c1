#include "engine/app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>

#include "engine/app/CoreHooks.h"
#include "engine/app/EngineContext.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/WindowPlacement.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/StoreManifest.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/gfx/DrawTrace.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/PictureLoader.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/Input.h"
#include "engine/platform/ProcessInfo.h"
#include "engine/input/PointerRecorder.h"
#include "engine/input/PointerReplay.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/template/TemplateStore.h"
#include "engine/time/Time.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
Application* current = nullptr;

// Three frames at 60 per second: the frame --quit-after ends on is always among them.
constexpr double CAPTURE_LEAD_SECONDS = 0.05;

// Template instances are built within a budget of work per frame, counted rather than timed so that
// a seeded headless run plays the same frames on any machine. A piece (an object's field, a
// preload, the wake) counts 1, about 2 microseconds; a picture counts for the texture bytes it
// makes, at about 1.5 ms per megabyte on a desktop, decoding and uploading together. 2000 is about
// 4 ms, half the frame time that reads as a hitch.
constexpr double TEMPLATE_BUILD_BUDGET = 2000;
constexpr double TEXTURE_BYTES_PER_PIECE = 1400;

// SDL's window coordinates (top-left origin, in points) to engine pointer pixels (bottom-left, y up).
Vec2 WindowToPointer(float x, float y) {
    int w = 0, h = 0;
    SDL_Window* window = SDL_GetWindowFromID(Graphics::WindowId());
    if (window) SDL_GetWindowSize(window, &w, &h);
    const float sx = w > 0 ? static_cast<float>(Screen::width) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::height) / static_cast<float>(h) : 1.0f;
    return {x * sx, static_cast<float>(Screen::height) - y * sy};
}

constexpr int PICTURE_WORKERS = 2;

// What the application adds to the engine, in dependency order; the engine context places it above
// the clock and the pointer and below the object model.
std::vector<SubsystemEntry> ApplicationLayer() {
    return {
        StreamingAssets::Subsystem(),
        {"graphics", nullptr, &Graphics::Close},  // opened by Init, with the options it needs
        TextureCache::Subsystem(),
        PictureLoader::Subsystem(),
        FontCache::Subsystem(),
        {"canvases", nullptr, &Canvas::DetachFromGraphics},  // attached by Init, once drawing is open
        PhysicsWorld::Subsystem(),
        TemplateStore::Subsystem(),
        EventSystem::Subsystem(),
        BackKey::Subsystem(),
    };
}

}  // namespace

Application::Application(AppOptions options)
    : opts(std::move(options)), context(std::make_unique<EngineContext>(ApplicationLayer())) {}

Application::~Application() {
    if (recorder) recorder->Close(Input::framesApplied());
    if (audioDevice) audioDevice->Close();
    context.reset();
    if (initialised) SDL_Quit();
    if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

bool Application::Init() {
    current = this;
    if (!opts.replayPath.empty()) {
        replay = std::make_unique<PointerReplay>();
        std::string error;
        if (!replay->Load(opts.replayPath, error)) {
            Log::Error("replay: " + error);
            badInput = true;
            return false;
        }
        // A replay is only the same run on the same draws: the recording's seed unless told otherwise.
        if (!opts.seed && replay->seed()) opts.seed = replay->seed();
        if (opts.seed && replay->seed() && *opts.seed != *replay->seed())
            Log::Warning("replay: " + opts.replayPath + " was recorded with seed " + std::to_string(*replay->seed()) +
                         ", this run has " + std::to_string(*opts.seed) + ": it will not play the same");
    }
    // An unseeded run still draws from one seed; a recording keeps it, so even that run can be replayed.
    const std::uint64_t seed = opts.seed ? *opts.seed : std::random_device{}();
    Random::Seed(seed);
    if (!opts.recordPath.empty()) {
        recorder = std::make_unique<PointerRecorder>();
        if (!recorder->Open(opts.recordPath, seed)) return false;
    }
    if (!opts.dataDir.empty()) DataFolder::SetOverride(opts.dataDir);
    if (!opts.contentDir.empty()) {
        ResourceStore::SetRoot(std::filesystem::path(opts.contentDir) / "Resources");
        StreamingAssets::SetRoot(std::filesystem::path(opts.contentDir) / "StreamingAssets");
        TemplateStore::Get().SetRoot(std::filesystem::path(opts.contentDir) / "Templates");
        // The built stores always carry their manifests; without one, pictures stored once under
        // another path are not found, so say which file is missing instead of leaving blank sprites.
        for (const char* store : {"Resources", "StreamingAssets"}) {
            const auto file = std::filesystem::path(opts.contentDir) / store / StoreManifest::FILE_NAME;
            std::error_code ec;
            if (!std::filesystem::exists(file, ec))
                Log::Error("content: " + file.string() +
                           " is missing; pictures kept under another path will not be found");
        }
    }
    // A window keeps drawing while files load; headless runs wait so every run sees the same frames.
    StreamingAssets::SetWaitForReads(opts.headless);
    // The picture workers' decoded pictures are freed by the main thread; in arenas of their own the
    // freed pages stayed resident (a day's peak 317 MB instead of 288 MB); large buffers go back to
    // the system when freed.
    ProcessInfo::TuneHeap();
    // Pictures are decoded off the main thread, so that a screen or station naming a dozen costs its
    // frame their headers, not their decodes. Two workers: the main thread and the GL driver's
    // threads need the rest of a phone's cores.
    PictureLoader::Get().SetWorkers(PICTURE_WORKERS);
    PictureLoader::Get().SetWaitForDecodes(opts.headless);

    GraphicsOptions g;
    g.headless = opts.headless;
    g.width = opts.sizeWidth > 0 ? opts.sizeWidth : opts.headless ? 1080 : opts.windowWidth;
    g.height = opts.sizeHeight > 0 ? opts.sizeHeight : opts.headless ? 1920 : opts.windowHeight;
    if (!opts.headless) {
        // The window opens where the player left it, unless --size asks for another.
        if (const auto placed = WindowPlacement::Read(DataFolder::Path() / WindowPlacement::FILE_NAME);
            placed && opts.sizeWidth <= 0) {
            g.placed = true;
            g.x = placed->x;
            g.y = placed->y;
            g.width = placed->width;
            g.height = placed->height;
            g.fullscreen = placed->fullscreen;
        }
        if (!opts.contentDir.empty())
            g.iconPath = (std::filesystem::path(opts.contentDir) / "Resources" / "UI" / "AppIcon.png").string();
    }
    if (!Graphics::Open(g)) {
        Log::Error("no drawing surface could be opened");
        return false;
    }
    initialised = true;
    Canvas::AttachToGraphics();
    if (!opts.contentDir.empty())
        Text::SetDefaultFontPath(
            (std::filesystem::path(opts.contentDir) / "Resources" / "Fonts" / "Comfortaa-Regular.ttf").string());
    RegisterEngineComponents();
    TemplateStore::Get().SetBuildBudget(TEMPLATE_BUILD_BUDGET);
    TemplateStore::Get().SetWorkMeter(
        [] { return static_cast<double>(Texture::ResidentBytes()) / TEXTURE_BYTES_PER_PIECE; });
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) Log::Warning(std::string("SDL events: ") + SDL_GetError());

    audioDevice = std::make_unique<AudioDevice>();
    audioDevice->Open(opts.headless);

    frameLoop = std::make_unique<FrameLoop>(opts.headless ? Clock::Virtual() : Clock::Real());
    // Nobody looks at most headless frames: draw only those something reads, unless the run measures
    // drawing. A measured frame waits for its drawing, so its time is what the frame really cost.
    const bool measuring = !opts.statsPath.empty() || !opts.drawTraceDir.empty();
    Graphics::SetDrawOnDemand(opts.headless && !measuring);
    Graphics::SetFinishEveryFrame(measuring);
    // Where each hook runs inside its phase is fixed by FRAME_STEPS, not by the order of these lines.
    frameLoop->AddHook(FrameStep::StatisticsBegin, [this] {
        stats.BeginFrame();
        DrawTrace::BeginFrame();
    });
    frameLoop->AddHook(FrameStep::WindowEvents, [this] { PumpEvents(); });
    if (replay) frameLoop->AddHook(FrameStep::WindowEvents, [this] { replay->Feed(); });
    frameLoop->AddHook(FrameStep::StreamedFiles, [] { StreamingAssets::Poll(); });
    frameLoop->AddHook(FrameStep::StreamedFiles, [] { PictureLoader::Get().Poll(); });
    frameLoop->AddHook(FrameStep::TemplateInstances, [] { TemplateStore::Poll(); });
    InstallCoreHooks(*frameLoop);
    frameLoop->AddHook(FrameStep::InterfaceEvents, [] {
        EventSystem::Process();
        BackKey::Process();
    });
    frameLoop->AddHook(FrameStep::PhysicsStep, [] { Physics2D::Simulate(Time::fixedDeltaTime()); });
    frameLoop->AddHook(FrameStep::PhysicsCallbacks, [] { Physics2D::DeliverEvents(); });
    frameLoop->AddHook(FrameStep::Audio, [this] { audioDevice->Update(Time::unscaledDeltaTime()); });
    frameLoop->AddHook(FrameStep::Render, [] { Graphics::RenderFrame(); });
    // After the deferred destroys, which the core hooks run first in this piece.
    frameLoop->AddHook(FrameStep::Destroys, [] { TextureCache::Get().RunUnloadAfterDestroys(); });
    frameLoop->AddHook(FrameStep::StatisticsEnd, [this] {
        DrawTrace::EndFrame();
        stats.EndFrame(Graphics::lastFrameDrawn(), Time::realtimeSinceStartup());
        ArmDrawTrace();
    });
    Time::SetTargetFrameRate(opts.headless ? -1 : 60);
    // Until the game names what it shows, frames belong to start-up.
    stats.SetSection("start");
    return true;
}

void Application::SetFrameSection(const std::string& name) { stats.SetSection(name); }

void Application::ArmDrawTrace() {
    // Frames spread evenly over every visit of a section, so its trace holds the mixture of moments
    // its statistics hold: the tenth frame of a visit (past the first layout), then every 37th (a
    // prime, so a pattern that repeats every few frames is not sampled in one phase only).
    // Visits differ (the finished hand of a marble design costs twice a plain one), so no visit may
    // use up the section's share.
    constexpr long long FIRST = 10, EVERY = 37;
    constexpr int FRAMES_PER_SECTION = 64;
    const std::string& name = stats.section();
    const long long n = stats.sectionFrames();
    if (opts.drawTraceDir.empty() || name.empty() || n < FIRST || (n - FIRST) % EVERY != 0) return;
    std::string folder;
    for (char c : name) folder += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    folder = (std::filesystem::path(opts.drawTraceDir) / folder).string();
    if (DrawTrace::FramesRecorded(folder) < FRAMES_PER_SECTION) DrawTrace::RecordNextFrame(folder);
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // A replay owns the pointer: the mouse over its window only watches.
                if (replay) break;
                // Touches arrive as finger events; SDL's mouse copies of them would press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::Queue({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                              WindowToPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0});
                break;
            case SDL_MOUSEMOTION:
                if (replay || e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Queue({PointerEvent::Kind::Move,
                              WindowToPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
                break;
            case SDL_MOUSEWHEEL: {
                if (replay || e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // One notch moves a list as far as a short drag; wheel up shows what is above.
                constexpr float PIXELS_PER_NOTCH = 120.0f;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                EventSystem::QueueScroll({-static_cast<float>(e.wheel.x) * PIXELS_PER_NOTCH * flip,
                                          -static_cast<float>(e.wheel.y) * PIXELS_PER_NOTCH * flip});
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: BackKey::Queue(BackKey::Key::Back); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: BackKey::Queue(BackKey::Key::Confirm); break;
                    case SDLK_F11: Graphics::ToggleFullscreen(); break;
                    default: break;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (replay) break;
                const PointerEvent::Kind kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                                : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                                         : PointerEvent::Kind::Move;
                const Vec2 p{e.tfinger.x * static_cast<float>(Screen::width),
                             (1.0f - e.tfinger.y) * static_cast<float>(Screen::height)};
                Input::Queue({kind, p, static_cast<int>(e.tfinger.fingerId % 1000000) + 1});
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: Graphics::OnResize(e.window.data1, e.window.data2); break;
#ifdef __ANDROID__
                    case SDL_WINDOWEVENT_FOCUS_GAINED: AppEvents::RaiseFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Input::ReleaseAll();  // a finger held when focus went must not stay held
                        AppEvents::RaiseFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED: AppEvents::RaisePause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: AppEvents::RaisePause(false); break;
#else
                    // A desktop window that only lost the keyboard to another window has not been away:
                    // the game goes on under the player's eyes. Away is minimised, as the background is
                    // on a phone, so only that is raised as a loss of focus (the resume advertisement
                    // follows the return from it, never a click on another window).
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Input::ReleaseAll();  // a button held when focus went must not stay held
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        AppEvents::RaisePause(true);
                        AppEvents::RaiseFocus(false);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        AppEvents::RaiseFocus(true);
                        AppEvents::RaisePause(false);
                        break;
#endif
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: AppEvents::RaisePause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: AppEvents::RaisePause(false); break;
            case SDL_APP_LOWMEMORY: AppEvents::RaiseLowMemory(); break;
            case SDL_APP_TERMINATING:
                // The system takes the app away after this: store what is pending, then stop.
                AppEvents::RaiseTerminating();
                quitRequested = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET: Graphics::OnDeviceReset(e.type == SDL_RENDER_DEVICE_RESET); break;
            default: break;
        }
    }
    // Whoever raised it (the window, the system, a test), the background stops the game's frames.
    frameLoop->SetSuspended(AppEvents::IsPaused());
}

void Application::RunFrame() { frameLoop->RunFrame(); }

void Application::RememberWindow() {
    WindowPlacement placement;
    if (opts.headless || !Graphics::WindowRect(placement.x, placement.y, placement.width, placement.height)) return;
    placement.fullscreen = Graphics::isFullscreen();
    placement.Write(DataFolder::Path() / WindowPlacement::FILE_NAME);
}

bool Application::CaptureTo(const std::string& path) {
    Image frame;
    if (!Graphics::CaptureScreen(frame)) {
        Log::Error("capture failed: nothing has been drawn");
        return false;
    }
    if (!frame.SavePng(path)) {
        Log::Error("capture could not be written to " + path);
        return false;
    }
    Log::Info("captured " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " to " + path);
    return true;
}

void Application::Fail(const std::string& message) {
    if (!failure.empty()) return;
    failure = message;
    quitRequested = true;
    Log::Error(message);
}

int Application::Run() {
    if (!initialised) return 1;
    while (!quitRequested) {
        // A replay ends on the frame its recording ended on, so both leave the same last frame; a
        // killed run's log, on its last event's.
        if (replay && replay->finished()) break;
        if (opts.quitAfterSeconds >= 0 && Time::unscaledTime() + 1e-9 >= opts.quitAfterSeconds &&
            Time::frameCount() > 0)
            break;
        // --capture reads the last frame: draw the last few in full, so it is that frame exactly.
        if (!opts.capturePath.empty() && opts.quitAfterSeconds >= 0 &&
            Time::unscaledTime() + CAPTURE_LEAD_SECONDS >= opts.quitAfterSeconds)
            Graphics::RequestFrame();
        RunFrame();
    }
    if (recorder) recorder->Close(Input::framesApplied());
    RememberWindow();
    if (!failure.empty()) {
        // A player has no console: say why the window goes away.
        if (!opts.headless && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pinaveli", failure.c_str(), nullptr) != 0)
            Log::Warning(std::string("the error could not be shown: ") + SDL_GetError());
        return 1;
    }
    int status = 0;
    DrawTrace::Finish();
    if (!opts.capturePath.empty() && !CaptureTo(opts.capturePath)) status = 1;
    if (!opts.statsPath.empty() && !stats.WriteJson(opts.statsPath)) status = 1;
    return status;
}

}  // namespace Engine
