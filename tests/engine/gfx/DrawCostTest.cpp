#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/RenderTarget.h"

namespace {

using namespace Engine;
using namespace GfxTest;

using DrawCost = RendererTest;
constexpr Rgba8 BLUE{0, 0, 255, 255};
constexpr Rgba8 BLACK{0, 0, 0, 255};

// A picture the size of the screen, drawn 1:1 over it; `hole` makes its bottom-left corner transparent.
std::shared_ptr<Sprite> ScreenPicture(Rgba8 colour, bool hole) {
    Image image(WIDTH, HEIGHT, colour);
    for (int y = HEIGHT - 4; hole && y < HEIGHT; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, Rgba8{0, 0, 0, 0});
    return Sprite::Create(Texture::FromImage(image, "screen"), {0, 0, float(WIDTH), float(HEIGHT)});
}

TEST_P(DrawCost, AClearIsSkippedOnlyUnderAnOpaquePictureThatCoversTheScreen) {
    struct Case {
        const char* name;
        bool hole;
        float alpha;
        Vec3 position;
        int drawCalls;
        Rgba8 corner;  // near the bottom-left corner
    };
    const Case cases[] = {
        {"opaque, covering", false, 1.0f, {}, 1, BLUE},
        {"one transparent pixel", true, 1.0f, {}, 2, BLACK},
        {"faded", false, 0.5f, {}, 2, Rgba8{0, 0, 128, 255}},
        {"opaque, moved off a corner", false, 1.0f, {1, 1, 0}, 2, BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* renderer = AddSprite("Screen", ScreenPicture(BLUE, c.hole), c.position);
        renderer->SetColor({1, 1, 1, c.alpha});
        Draw::ResetCounters();
        const Image frame = Frame();
        EXPECT_EQ(Draw::Counters().drawCalls, c.drawCalls);
        // SDL's software renderer shows no hole in a screen-sized picture even on its own; the clear
        // count above is what matters there.
        if (!(c.hole && Graphics::isSoftware())) {
            EXPECT_PIXEL(frame, 1, 1, c.corner);
        }
        EXPECT_PIXEL(frame, WIDTH / 2, HEIGHT / 2, c.alpha < 1 ? c.corner : BLUE);
        GameObject::DestroyImmediate(renderer->gameObject());
    }
}

TEST_P(DrawCost, AFillUnderAnOpaquePictureIsDroppedAndOneBesideItIsKept) {
    auto picture = Texture::FromImage(Image(100, 100, BLUE), "opaque");
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "beside");
        Draw::ResetCounters();
        Draw::FillRect({10, 10, 80, 80}, Color::FromBytes(255, 0, 0, 255));
        Draw::Quad(picture.get(), {covered ? 0.0f : 200.0f, 0, 100, 100}, Affine2D{}, Color::White());
        Image frame;
        ASSERT_TRUE(Graphics::CaptureScreen(frame));
        EXPECT_EQ(Draw::Counters().drawCalls, covered ? 1 : 2);
        EXPECT_PIXEL(frame, 50, 50, covered ? BLUE : RED);
    }
}

TEST_P(DrawCost, CountsBatchesTextureSwitchesAndClippedPixels) {
    auto a = Texture::FromImage(Image(10, 10, RED), "a");
    auto b = Texture::FromImage(Image(10, 10, GREEN), "b");
    Draw::ResetCounters();
    // Side by side, so that none hides another.
    Draw::Quad(a.get(), {0, 0, 100, 100}, Affine2D{}, Color::White());
    Draw::Quad(a.get(), {200, 0, 100, 100}, Affine2D{}, Color::White());
    Draw::Quad(b.get(), {400, 0, 100, 100}, Affine2D{}, Color::White(), {Rect{450, 50, 100, 100}});
    Draw::Quad(a.get(), {WIDTH - 50.0f, HEIGHT - 50.0f, 100, 100}, Affine2D{}, Color::White());
    const Draw::DrawCounters counters = Draw::Counters();
    EXPECT_EQ(counters.drawCalls, 4);
    EXPECT_EQ(counters.textureSwitches, 2);
    // Two whole squares, a quarter of one cut by the clip, a quarter left inside the target.
    EXPECT_EQ(counters.pixelsFilled, 2 * 10000 + 2500 + 2500);
}

TEST_P(DrawCost, OpacityFollowsEveryUpload) {
    auto texture = Texture::FromImage(Image(8, 8, RED));
    EXPECT_TRUE(texture->isOpaque());
    Image patched(8, 8, RED);
    patched.SetPixel(2, 2, Rgba8{255, 0, 0, 254});
    texture->UpdatePixels(patched, 0, 0, 4, 4);
    EXPECT_FALSE(texture->isOpaque()) << "a patch with a translucent pixel";
    texture->UpdatePixels(Image(8, 8, RED), 0, 0, 4, 4);
    EXPECT_FALSE(texture->isOpaque()) << "a patch cannot vouch for the pixels it did not touch";
    texture->UpdatePixels(Image(8, 8, RED));
    EXPECT_TRUE(texture->isOpaque()) << "a whole new picture";
    EXPECT_FALSE(RenderTarget::Create(8, 8)->texture()->isOpaque());
}

TEST_P(DrawCost, OnlyAPictureAtItsOwnSizeOnWholePixelsSkipsFiltering) {
    // SDL's software renderer never filters, and its triangles do not land a small picture texel for
    // texel (with or without point sampling): there is nothing to compare.
    if (Graphics::isSoftware()) GTEST_SKIP();
    // Black and white columns: filtering shows as grey, point sampling never does.
    Image stripes(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) stripes.SetPixel(x, y, x % 2 ? Rgba8{255, 255, 255, 255} : BLACK);
    auto texture = Texture::FromImage(stripes, "stripes");
    auto draw = [&](float x, float width) {
        Draw::Quad(texture.get(), {x, 100, width, 4}, Affine2D{}, Color::White());
    };
    draw(300, 8);     // magnified, queued before the 1:1 draw: it must keep its filtering
    draw(100, 4);     // 1:1 on whole pixels
    draw(200.5f, 4);  // 1:1 but between pixels
    Image frame;
    ASSERT_TRUE(Graphics::CaptureScreen(frame));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(frame, 100 + x, 101), stripes.GetPixel(x, 1)) << "column " << x;
    auto anyGrey = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            if (const int v = At(frame, x, 101).r; v > 20 && v < 235) return true;
        return false;
    };
    EXPECT_TRUE(anyGrey(300, 308)) << "the magnified picture lost its filtering";
    EXPECT_TRUE(anyGrey(200, 205)) << "a picture between pixels lost its filtering";
}

TEST_P(DrawCost, ASkippedFrameTouchesNoGpuAndACaptureStillSeesTheScene) {
    auto* block = AddSprite("Block", SolidSprite(100, 100, RED), {});
    Graphics::SetDrawOnDemand(true);
    Draw::ResetCounters();
    Graphics::RenderFrame();
    EXPECT_FALSE(Graphics::lastFrameDrawn());
    EXPECT_EQ(Draw::Counters().drawCalls, 0);

    // Moved after the skipped frame: the capture draws the scene as it stands.
    block->transform()->SetPosition({2, 0, 0});
    Image frame;
    ASSERT_TRUE(Graphics::CaptureScreen(frame));
    EXPECT_PIXEL(frame, WIDTH / 2 + 200, HEIGHT / 2, RED);
    EXPECT_PIXEL(frame, WIDTH / 2, HEIGHT / 2, BLACK);

    Graphics::RequestFrame();
    Draw::ResetCounters();
    Graphics::RenderFrame();
    EXPECT_TRUE(Graphics::lastFrameDrawn());
    EXPECT_GT(Draw::Counters().drawCalls, 0);
    Graphics::RenderFrame();
    EXPECT_FALSE(Graphics::lastFrameDrawn()) << "a request is for one frame";
    Graphics::SetDrawOnDemand(false);
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawCost, testing::Values("default", "software"));

}  // namespace
