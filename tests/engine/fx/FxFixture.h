/*
 * Gives rendering tests a small engine to run in, without a visible window. SetUp opens headless
 * graphics, resets the shared time and input and creates the main camera; TearDown undoes this, so
 * a test starts from a known state. A test places sprites, queues pointer events, calls Step to
 * let the world react and Frame to draw and read back the picture. The free functions then look
 * up, compare and print single pixels.
 */
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace FxTest {

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// A headless 1080 x 1920 window with a main camera at the default size (100 pixels per unit, the
// world origin at the screen centre), and frames stepped by hand at 60 per second.
class FxWorld : public testing::Test {
protected:
    void SetUp() override {
        Engine::GraphicsOptions options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        // If this fails, only this function is left and camera stays null. GoogleTest then skips
        // the test body but still calls TearDown.
        ASSERT_TRUE(Engine::Graphics::Open(options));
        Engine::Time::Reset();
        Engine::Input::Reset();
        // A fixed seed makes random effects come out the same in each run.
        Engine::Random::Seed(1234);
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Engine::Color::Black());
    }

    void TearDown() override {
        // The world goes first, while graphics are still open, because its renderers hold sprites
        // and textures.
        Engine::World::Get().Reset();
        Engine::Input::Reset();
        Engine::Time::Reset();
        Engine::Graphics::Close();
    }

    // One frame of input and updates (no drawing).
    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            // The order matters: time moves first, then queued input is applied, so that the
            // updates see both as they are in this frame.
            Engine::Time::BeginFrame(dt);
            Engine::Input::BeginFrame();
            Engine::World::Get().RunUpdate();
            Engine::World::Get().RunLateUpdate();
        }
    }

    Engine::Image Frame() {
        Engine::Graphics::RenderFrame();
        Engine::Image image;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
        // functions.
        EXPECT_TRUE(Engine::Graphics::CaptureScreen(image));
        return image;
    }

    static std::shared_ptr<Engine::Sprite> SolidSprite(int w, int h, Engine::Rgba8 colour) {
        auto texture = Engine::Texture::FromImage(Engine::Image(w, h, colour), "solid");
        return Engine::Sprite::Create(texture);
    }

    static Engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                                             Engine::Vec3 position, int order = 0) {
        auto* object = Engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // World point to window pixels through the main camera.
    Engine::Vec2 ToScreen(Engine::Vec2 world) const {
        // With 100 pixels to the unit, the world origin comes out at (540, 960) and the point (1,
        // 0) at (640, 960).
        const Engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    static void Pointer(Engine::PointerEvent::Kind kind, Engine::Vec2 screen) {
        // Only queued: the event takes effect in the next Step, and the finger is 0 each time.
        Engine::Input::Queue({kind, screen, 0});
    }

    Engine::Camera* camera = nullptr;
};

// A pixel in screen coordinates (bottom-left origin, y up) of a captured frame.
inline Engine::Rgba8 At(const Engine::Image& frame, int x, int yUp) {
    // Image rows run from the top down, so y is turned over: 0 is row 1919, and 959 is row 960.
    return frame.GetPixel(x, frame.height() - 1 - yUp);
}

inline bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance = 3) {
    // The 8-bit channels become int before the subtraction, so a difference can be negative
    // without wrapping. The limit is inclusive: with 3, 252 passes for 255 and 251 does not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string Show(Engine::Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

constexpr Engine::Rgba8 RED{255, 0, 0, 255};
constexpr Engine::Rgba8 GREEN{0, 255, 0, 255};
constexpr Engine::Rgba8 BLUE{0, 0, 255, 255};
constexpr Engine::Rgba8 WHITE{255, 255, 255, 255};
constexpr Engine::Rgba8 BLACK{0, 0, 0, 255};

}  // namespace FxTest
