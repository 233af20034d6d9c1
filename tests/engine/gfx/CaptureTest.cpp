#include <gtest/gtest.h>

#include "GfxFixture.h"
#include "engine/base/Screen.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace GfxTest;

namespace {

class Capture : public RendererTest {};

TEST_P(Capture, ReadsBackTheLastFrameAtFullResolution) {
    camera->SetBackgroundColor(Color::FromBytes(10, 20, 30));
    // The pivot {0, 1} is the sprite's top-left corner and is placed on the top-left corner of the
    // view, so the block covers columns and rows 0 to 99 of the frame. Column 105 is just past it.
    AddSprite("Top-left block", SolidSprite(100, 100, RED, {0, 1}), {-5.4f, 9.6f, 0});
    Graphics::RenderFrame();
    Image frame;
    ASSERT_TRUE(Graphics::CaptureScreen(frame));
    EXPECT_EQ(frame.width(), 1080);
    EXPECT_EQ(frame.height(), 1920);
    EXPECT_EQ(frame.GetPixel(5, 5), RED);  // row 0 is the top of the screen
    EXPECT_EQ(frame.GetPixel(105, 5), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(frame.GetPixel(5, 1915), (Rgba8{10, 20, 30, 255}));

    // Capturing again later in the frame, after other offscreen work, still gives the same frame.
    auto scratch = RenderTarget::Create(64, 64);
    // Paints another target green between the two captures, so a capture that read whatever was
    // drawn to last would show up.
    scratch->Clear(Color(0, 1, 0));
    Image again;
    ASSERT_TRUE(Graphics::CaptureScreen(again));
    EXPECT_EQ(again.GetPixel(5, 5), RED);
    EXPECT_EQ(again.GetPixel(500, 500), frame.GetPixel(500, 500));
}

TEST_P(Capture, ResizeThroughARenderTargetMakesAThumbnail) {
    // Left half red, right half blue across the whole screen.
    AddSprite("Left", SolidSprite(540, 1920, RED, {0, 0.5f}), {-5.4f, 0, 0});
    // Both pivots are on the left edge, halfway up, so the sprites span x from -5.4 to 0 and from
    // 0 to 5.4. They meet at column 540 of the frame, which is column 108 of the thumbnail.
    AddSprite("Right", SolidSprite(540, 1920, BLUE, {0, 0.5f}), {0, 0, 0});
    const Image frame = Frame();
    auto texture = Texture::FromImage(frame, "capture");
    ASSERT_NE(texture, nullptr);
    // Exactly a fifth of the frame in both directions, so the proportions are kept.
    auto target = RenderTarget::Create(216, 384);
    ASSERT_NE(target, nullptr);
    target->DrawStretched(*texture);
    Image thumbnail;
    ASSERT_TRUE(target->ReadPixels(thumbnail));
    EXPECT_EQ(thumbnail.width(), 216);
    EXPECT_EQ(thumbnail.height(), 384);
    EXPECT_PRED3(Near, thumbnail.GetPixel(50, 200), RED, 2);
    EXPECT_PRED3(Near, thumbnail.GetPixel(160, 200), BLUE, 2);

    // The CPU path gives the same picture.
    const Image cpu = frame.Resized(216, 384);
    EXPECT_EQ(cpu.GetPixel(50, 200), RED);
    EXPECT_EQ(cpu.GetPixel(160, 200), BLUE);
}

TEST_P(Capture, RenderTargetsTakeDrawsWhileBoundAndNest) {
    auto outer = RenderTarget::Create(100, 50);
    auto inner = RenderTarget::Create(10, 10);
    {
        // A Scope binds its target until the block ends and then brings back the one bound before:
        // first outer again, and finally the screen.
        RenderTarget::Scope bindOuter(*outer);
        EXPECT_EQ(Draw::TargetWidth(), 100);
        Draw::FillRect({0, 0, 50, 50}, Color(1, 0, 0));  // left half, in the target's own pixels
        {
            RenderTarget::Scope bindInner(*inner);
            EXPECT_EQ(Draw::TargetHeight(), 10);
            Draw::FillRect({0, 0, 10, 10}, Color(0, 1, 0));
        }
        // Drawn after the inner scope has ended, so it must land in outer. With y going up it
        // covers y 0 to 24, which are rows 25 to 49 of the image read back.
        Draw::FillRect({50, 0, 50, 25}, Color(0, 0, 1));  // bottom right quarter
    }
    EXPECT_EQ(Draw::TargetWidth(), WIDTH);
    Image pixels;
    ASSERT_TRUE(outer->ReadPixels(pixels));
    EXPECT_EQ(pixels.GetPixel(10, 25), RED);
    EXPECT_EQ(pixels.GetPixel(75, 40), BLUE);       // bottom rows are the last rows
    EXPECT_EQ(pixels.GetPixel(75, 10), (Rgba8{}));  // untouched: cleared transparent
    ASSERT_TRUE(inner->ReadPixels(pixels));
    // A single colour proves that none of the fills meant for outer reached inner.
    EXPECT_TRUE(pixels.IsSingleColor());
    EXPECT_EQ(pixels.GetPixel(0, 0), GREEN);
}

TEST_P(Capture, TextureUpdatesChangeOnlyTheGivenRectangle) {
    Image cpu(64, 32, WHITE);
    auto texture = Texture::FromImage(cpu);
    ASSERT_NE(texture, nullptr);
    const auto before = texture->version();
    // Changes columns 10 to 19 and rows 4 to 7, the same rectangle that is passed to UpdatePixels
    // below as x, y, width and height.
    for (int y = 4; y < 8; ++y)
        for (int x = 10; x < 20; ++x) cpu.SetPixel(x, y, RED);
    cpu.SetPixel(40, 20, BLUE);  // changed on the CPU but outside the uploaded rectangle
    ASSERT_TRUE(texture->UpdatePixels(cpu, 10, 4, 10, 4));
    EXPECT_NE(texture->version(), before);
    Image back;
    ASSERT_TRUE(texture->ReadPixels(back));
    EXPECT_EQ(back.GetPixel(12, 5), RED);
    EXPECT_EQ(back.GetPixel(9, 5), WHITE);
    EXPECT_EQ(back.GetPixel(40, 20), WHITE);

    // Without a rectangle the picture has to match the texture's size. An 8x8 picture for a 64x32
    // texture is refused with one error that names the size.
    Testing::LogCapture log;
    EXPECT_FALSE(texture->UpdatePixels(Image(8, 8)));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("8x8"), std::string::npos);
}

TEST_P(Capture, TexturesOutlivingGraphicsAreInert) {
    auto texture = Texture::FromImage(Image(4, 4, RED));
    auto sprite = Sprite::Create(texture);
    // Closes while the texture and sprite are still held. TearDown closes once more, so a second
    // Close has to be harmless too.
    Graphics::Close();
    Image out;
    EXPECT_FALSE(texture->ReadPixels(out));
    EXPECT_FALSE(texture->UpdatePixels(Image(4, 4)));
    EXPECT_FALSE(Graphics::CaptureScreen(out));
    Graphics::RenderFrame();  // closed: nothing to do, nothing to crash
    // Released only now, so that their destructors run without an open renderer.
    texture.reset();
    sprite.reset();
}

TEST_P(Capture, ResizeKeepsScreenFrameAndCameraScaleInStep) {
    AddSprite("Block", SolidSprite(100, 100, RED), {});
    Graphics::OnResize(540, 960);
    EXPECT_EQ(Screen::width, 540);
    EXPECT_EQ(Screen::height, 960);
    const Image frame = Frame();
    EXPECT_EQ(frame.width(), 540);
    EXPECT_EQ(frame.height(), 960);
    // Half the height, half the pixels per unit: the 1-unit block is 50 pixels wide now.
    EXPECT_PIXEL(frame, 270 + 22, 480, RED);
    // The block reaches 25 pixels to each side of column 270, so 22 is still inside it and 28 is
    // past its edge.
    EXPECT_PIXEL(frame, 270 + 28, 480, BLACK);
}

TEST_P(Capture, AHeldFrameShowsTheFrameBeforeOnlyWhenThatOneWasDrawn) {
    // The game holds the picture while a screen it took down is being replaced.
    bool holding = false;
    Graphics::SetPictureHold([&] { return holding; });
    SpriteRenderer* block = AddSprite("Old screen", SolidSprite(100, 100, RED, {0, 1}), {-5.4f, 9.6f, 0});
    EXPECT_EQ(Frame().GetPixel(5, 5), RED);

    block->gameObject()->SetActive(false);
    holding = true;
    EXPECT_EQ(Frame().GetPixel(5, 5), RED) << "held: the old screen still shows";
    EXPECT_EQ(Frame().GetPixel(5, 5), RED) << "and goes on showing while held";
    holding = false;
    EXPECT_EQ(Frame().GetPixel(5, 5), BLACK) << "let go: the scene as it is";

    // After a skipped frame the frame buffer holds an older picture, which is no frame before:
    // the scene is drawn even while held.
    block->gameObject()->SetActive(true);
    Graphics::SetDrawOnDemand(true);
    Graphics::RenderFrame();  // skipped
    holding = true;
    Graphics::RequestFrame();
    EXPECT_EQ(Frame().GetPixel(5, 5), RED);
    Graphics::SetDrawOnDemand(false);
    Graphics::SetPictureHold({});
}

INSTANTIATE_TEST_SUITE_P(Renderers, Capture, testing::Values("default", "software"));

}  // namespace
