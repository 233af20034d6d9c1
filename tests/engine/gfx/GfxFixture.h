#pragma once
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace GfxTest {

// Keeps the GL libraries loaded so leak reports can name them (SanitizerSupport.cpp).
void PinLoadedLibraries();

constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;
const Engine::Color BACKGROUND = Engine::Color::Black();

// Opens a headless 1080x1920 window with the renderer named by the parameter: "default" takes what SDL
// offers (OpenGL through EGL offscreen here), "software" forces SDL's software renderer, which has no
// custom blending and so takes the CPU path for masks. Both must draw the same pixels.
class RendererTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam() == "software" ? "software" : "");
        Engine::GraphicsOptions options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        ASSERT_TRUE(Engine::Graphics::Open(options)) << "no renderer at all on this machine";
        PinLoadedLibraries();
        RecordProperty("renderer", Engine::Graphics::rendererName());
        std::printf("[ renderer ] %s\n", Engine::Graphics::rendererName().c_str());
        if (GetParam() == "software") {
            ASSERT_TRUE(Engine::Graphics::isSoftware());
        }
        auto* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(BACKGROUND);
    }

    void TearDown() override {
        Engine::World::Get().Reset();
        Engine::Graphics::Close();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    }

    static std::shared_ptr<Engine::Sprite> SolidSprite(int w, int h, Engine::Rgba8 colour,
                                                       Engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto texture = Engine::Texture::FromImage(Engine::Image(w, h, colour), "solid");
        return Engine::Sprite::Create(texture, {0, 0, float(w), float(h)}, pivot);
    }

    static Engine::SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Engine::Sprite> sprite,
                                             Engine::Vec3 position, int order = 0,
                                             Engine::Transform* parent = nullptr) {
        auto* object = Engine::GameObject::Create(name, parent);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // Draws a frame and reads it back.
    Engine::Image Frame() {
        Engine::Graphics::RenderFrame();
        Engine::Image image;
        EXPECT_TRUE(Engine::Graphics::CaptureScreen(image));
        return image;
    }

    Engine::Camera* camera = nullptr;
};

// A pixel in screen coordinates (bottom-left origin, y up) of a captured frame.
inline Engine::Rgba8 At(const Engine::Image& frame, int x, int yUp) {
    return frame.GetPixel(x, frame.height() - 1 - yUp);
}

inline bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

// Exact colours up to rounding and edge filtering.
inline bool NearPixel(Engine::Rgba8 a, Engine::Rgba8 b) { return Near(a, b, 3); }

inline std::string Show(Engine::Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

constexpr Engine::Rgba8 RED{255, 0, 0, 255};
constexpr Engine::Rgba8 GREEN{0, 255, 0, 255};
constexpr Engine::Rgba8 BLUE{0, 0, 255, 255};
constexpr Engine::Rgba8 WHITE{255, 255, 255, 255};
constexpr Engine::Rgba8 BLACK{0, 0, 0, 255};

#define EXPECT_PIXEL(frame, x, y, colour)                                  \
    EXPECT_PRED2(::GfxTest::NearPixel, ::GfxTest::At(frame, x, y), colour) \
        << "at (" << (x) << "," << (y) << ") got " << ::GfxTest::Show(::GfxTest::At(frame, x, y))

}  // namespace GfxTest
