#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/base/Math.h"

namespace Engine {
class GameObject;
}

namespace Testing {

// The whole application, headless and in-process: offscreen drawing at 1080 x 1920, silent audio and
// the virtual clock, driven frame by frame with scripted pointer input.
class AppHarness {
public:
    AppHarness();
    explicit AppHarness(Engine::AppOptions options);
    ~AppHarness();

    Engine::Application& app() { return *application; }
    bool ok() const { return initialised; }

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    // Steps until the predicate holds; false if it still does not after maxFrames.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600);

    // The pointer at a point of the 1080 x 1920 reference (origin bottom left, y up)...
    void Press(Engine::Vec2 reference);
    void MoveTo(Engine::Vec2 reference);
    void Release();
    // Press and release in one frame each.
    void Tap(Engine::Vec2 reference);
    // Press at `from`, move to `to` over `frames` frames, release.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames = 10);
    // ...or at a point of the world, through the main camera.
    void PressWorld(Engine::Vec2 world);
    void MoveToWorld(Engine::Vec2 world);
    void TapWorld(Engine::Vec2 world);

    static Engine::Vec2 ReferenceToPixels(Engine::Vec2 reference);
    static Engine::Vec2 WorldToPixels(Engine::Vec2 world);

    Engine::GameObject* Find(std::string_view path) const;

private:
    std::unique_ptr<Engine::Application> application;
    Engine::Vec2 lastPixel;
    bool initialised = false;
};

}  // namespace Testing
