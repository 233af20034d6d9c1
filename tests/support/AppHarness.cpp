/*
 * Runs the application headless and frame by frame, and turns scripted pointer positions into
 * queued input. Each pointer call queues its events and then steps a frame, so the application has
 * had a frame to react when the call returns. lastPixel carries the position from a press or move
 * to the release.
 */
#include "tests/support/AppHarness.h"

#include <cstdlib>

#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"

namespace Testing {
using namespace Engine;

namespace {
AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    o.seed = 1;
    return o;
}
}  // namespace

AppHarness::AppHarness() : AppHarness(Headless()) {}

AppHarness::AppHarness(AppOptions options) {
    // Holds even for options passed in by a caller; contentDir is filled in only when empty.
    options.headless = true;
    if (options.contentDir.empty()) options.contentDir = PINAVELI_CONTENT_DIR;
    // The final 0 keeps a driver already set in the environment. It is set before Init so that SDL
    // can see it.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    application = std::make_unique<Application>(std::move(options));
    initialised = application->Init();
}

AppHarness::~AppHarness() { application.reset(); }

void AppHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) application->RunFrame();
}

// Rounds to the nearest frame at 60 per second: 0.375 s is 22.5 frames and becomes 23.
void AppHarness::StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

bool AppHarness::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        application->RunFrame();
    }
    // One last look after the final frame; with maxFrames 0 the predicate is tested once and
    // nothing is stepped.
    return predicate();
}

Vec2 AppHarness::ReferenceToPixels(Vec2 reference) {
    return {reference.x * static_cast<float>(Screen::width) / 1080.0f,
            reference.y * static_cast<float>(Screen::height) / 1920.0f};
}

Vec2 AppHarness::WorldToPixels(Vec2 world) {
    if (Camera* camera = Camera::main()) {
        const Vec3 p = camera->WorldToScreenPoint(Vec3{world.x, world.y, 0});
        return {p.x, p.y};
    }
    // No camera: the default view, centred, 9.6 units half-height.
    const float scale = static_cast<float>(Screen::height) / (2 * 9.6f);
    // At 1080 x 1920 the scale is 100, so world (1, 0) lands on pixel (640, 960).
    return {static_cast<float>(Screen::width) / 2 + world.x * scale,
            static_cast<float>(Screen::height) / 2 + world.y * scale};
}

void AppHarness::Press(Vec2 reference) {
    lastPixel = ReferenceToPixels(reference);
    // The move comes first, so the pointer is already in place when it goes down.
    Input::Queue({PointerEvent::Kind::Move, lastPixel, 0});
    Input::Queue({PointerEvent::Kind::Down, lastPixel, 0});
    Step();
}

void AppHarness::MoveTo(Vec2 reference) {
    lastPixel = ReferenceToPixels(reference);
    Input::Queue({PointerEvent::Kind::Move, lastPixel, 0});
    Step();
}

void AppHarness::Release() {
    Input::Queue({PointerEvent::Kind::Up, lastPixel, 0});
    Step();
}

void AppHarness::Tap(Vec2 reference) {
    Press(reference);
    Release();
}

void AppHarness::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // The last step has a factor of 1 and ends on `to`; with 0 frames there is no move and the
    // release happens at `from`.
    for (int i = 1; i <= frames; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Release();
}

void AppHarness::PressWorld(Vec2 world) {
    lastPixel = WorldToPixels(world);
    Input::Queue({PointerEvent::Kind::Move, lastPixel, 0});
    Input::Queue({PointerEvent::Kind::Down, lastPixel, 0});
    Step();
}

void AppHarness::MoveToWorld(Vec2 world) {
    lastPixel = WorldToPixels(world);
    Input::Queue({PointerEvent::Kind::Move, lastPixel, 0});
    Step();
}

void AppHarness::TapWorld(Vec2 world) {
    PressWorld(world);
    Release();
}

GameObject* AppHarness::Find(std::string_view path) const { return World::Get().Find(path); }

}  // namespace Testing
