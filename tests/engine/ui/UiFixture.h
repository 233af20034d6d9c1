/*
 * Gives UI tests a world they can drive by hand: factories for canvases, rectangles and images,
 * pointer events fed through the input queue, and frames advanced by a fixed time step. A pointer
 * helper queues one event and runs one whole frame, so the number of calls also decides how much
 * time passes. The rendering variant adds a headless renderer on top of the same setup and reads
 * frames back as images. Window, clock, input, event system and world are global state, which is
 * why both fixtures set them up and clear them around each test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Screen.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace UiTest {

using namespace Engine;

// A world with one screen canvas, a virtual clock and scripted pointer input. Pointer positions are
// window pixels, origin bottom-left.
class UiFixture : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        EventSystem::SetEnabled(true);
        // Reads the size members when SetUp runs, so a derived fixture that wants another window
        // must change them earlier, in its constructor.
        Screen::Set(windowWidth, windowHeight);
    }

    void TearDown() override {
        // The world goes first, while the input, event and time systems its objects use are still
        // in their test state.
        World::Get().Reset();
        Input::Reset();
        EventSystem::Reset();
        Time::Reset();
        Screen::Set(0, 0);
    }

    Canvas* MakeCanvas(int sortingOrder = 0, bool scaled = false) {
        auto* go = GameObject::Create("Canvas");
        // The transform is replaced before anything else is added, so the components that follow
        // find a RectTransform on the object.
        go->ReplaceTransform<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        // Without a scaler the tests count one canvas unit as one window pixel.
        if (scaled) go->AddComponent<CanvasScaler>();
        return canvas;
    }

    // A rectangle with point anchors at `anchor`, pivot centred, placed at `position` from the anchor.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                                   Vec2 anchor = {0.5f, 0.5f}) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->ReplaceTransform<RectTransform>();
        // Both anchors get the same point, so the size delta set below is the rectangle's actual
        // size and does not depend on the parent's.
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    static UIImage* MakeImage(const std::string& name, Transform* parent, Vec2 position, Vec2 size,
                              Color color = Color::White()) {
        RectTransform* rt = MakeRect(name, parent, position, size);
        auto* image = rt->gameObject()->AddComponent<UIImage>();
        image->SetColor(color);
        return image;
    }

    // One frame as the application runs it: input, the event pass, behaviours.
    void Frame(float seconds = 1.0f / 60.0f) {
        // Events queued before this call are the ones the event pass below handles, and behaviours
        // then see the result in the same frame. Destruction comes last, so objects stay valid
        // through both updates. Tweens are not advanced here; a test that needs them calls
        // Tween::Update() itself.
        Input::BeginFrame();
        Time::BeginFrame(seconds);
        EventSystem::Process();
        World::Get().RunUpdate();
        World::Get().RunLateUpdate();
        World::Get().FlushDestroys();
    }

    void Press(Vec2 at) {
        Input::Queue({PointerEvent::Kind::Down, at});
        Frame();
    }
    void MoveTo(Vec2 at) {
        Input::Queue({PointerEvent::Kind::Move, at});
        Frame();
    }
    void Release(Vec2 at) {
        Input::Queue({PointerEvent::Kind::Up, at});
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, optionally release there.
    void DragPath(Vec2 from, Vec2 to, int steps, bool release) {
        Press(from);
        // Starts at 1 because the press already covered `from`, and the last step lands exactly on
        // `to`. Ten steps take eleven frames, or twelve with the release.
        for (int i = 1; i <= steps; ++i) MoveTo(Lerp(from, to, float(i) / float(steps)));
        if (release) Release(to);
    }

    int windowWidth = 1080;
    int windowHeight = 1920;
};

// The same with a headless window, so frames can be drawn and read back.
class UiRenderFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GraphicsOptions options;
        options.headless = true;
        options.width = windowWidth;
        options.height = windowHeight;
        // A fatal failure here ends this function, and the test body is then skipped, but TearDown
        // still runs.
        ASSERT_TRUE(Graphics::Open(options)) << "no renderer on this machine";
        Screen::Set(windowWidth, windowHeight);
        Graphics::SetClearColor(Color::Black());
        Canvas::AttachToGraphics();
    }

    void TearDown() override {
        // Objects are destroyed while the renderer is still open, since they may hold textures.
        // The base TearDown resets the world again, by then already empty.
        World::Get().Reset();
        Canvas::DetachFromGraphics();
        Graphics::Close();
        UiFixture::TearDown();
    }

    Image Capture() {
        // Draws without running Frame(), so neither the clock nor any behaviour moves between two
        // captures.
        Graphics::RenderFrame();
        Image frame;
        EXPECT_TRUE(Graphics::CaptureScreen(frame));
        return frame;
    }

    static std::shared_ptr<Sprite> SolidSprite(int w, int h, Rgba8 colour) {
        return Sprite::Create(Texture::FromImage(Image(w, h, colour), "solid"));
    }
};

// A pixel of a captured frame by window coordinates (origin bottom-left).
inline Rgba8 At(const Image& frame, int x, int yUp) { return frame.GetPixel(x, frame.height() - 1 - yUp); }

// The tolerance is inclusive and applies to each colour channel separately; alpha is not compared.
inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

constexpr Rgba8 RED{255, 0, 0, 255};
constexpr Rgba8 BLACK{0, 0, 0, 255};

inline std::string FontPath() {
    return std::string(PINAVELI_SOURCE_DIR) + "/content/Resources/Fonts/Comfortaa-Regular.ttf";
}

}  // namespace UiTest
