/*
 * Draws each scene with Draw's skipCovered saving off and on and demands that the two captured
 * frames match byte for byte. DrawScene runs one such pass: it sets the flag, lays a black base,
 * zeroes the counters, runs the scene and captures the screen. Equal frames alone would also pass
 * if nothing were saved, or if both passes were wrong alike, so the first test checks the counters
 * as well and the other two probe a pixel whose colour is known. The last test also draws a
 * different frame first, to catch judgements that outlive their frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GfxFixture.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/RenderTarget.h"

// What a later opaque picture hides, what is off the target or outside its clip, and what a
// picture's transparent parts would leave as it was, is not drawn; the frame must not change.
namespace {

using namespace Engine;
using namespace GfxTest;

using HiddenDraws = RendererTest;

constexpr Rgba8 CLEAR{0, 0, 0, 0};
const Color TINT_RED = Color::FromBytes(255, 0, 0, 255);
const Color TINT_GREEN = Color::FromBytes(0, 255, 0, 255);

std::shared_ptr<Texture> Picture(int w, int h, Rgba8 colour) { return Texture::FromImage(Image(w, h, colour)); }

// A picture of `size` texels, transparent but for the square [from, to) in both directions.
std::shared_ptr<Texture> Spot(int size, int from, int to, Rgba8 colour) {
    Image image(size, size, CLEAR);
    for (int y = from; y < to; ++y)
        for (int x = from; x < to; ++x) image.SetPixel(x, y, colour);
    return Texture::FromImage(image);
}

// Lets the scenes pass a shared texture and leave out tint and options. Draw::Quad receives only
// the raw pointer, which is what gives the case of a picture released after its draw its point.
void Quad(const std::shared_ptr<Texture>& t, Rect at, Color tint = Color::White(), DrawOptions options = {}) {
    Draw::Quad(t.get(), at, Affine2D{}, tint, options);
}

struct Outcome {
    Image frame;
    Draw::DrawCounters counters;
};

// Draws the scene over a black screen with the saving on or off and reads back what it drew.
Outcome DrawScene(const std::function<void()>& scene, bool skipCovered) {
    // Starts from the current settings so that only skipCovered differs between the two passes.
    Draw::Savings savings = Draw::CurrentSavings();
    savings.skipCovered = skipCovered;
    Draw::SetSavings(savings);
    // Covers whatever the pass before left on the screen, so both passes start from the same
    // pixels. It comes before ResetCounters because the expected counts leave it out: a quad
    // wholly off the screen must give 0 calls.
    Draw::FillRect({0, 0, float(WIDTH), float(HEIGHT)}, Color::Black(), {std::nullopt, BlendMode::Opaque});
    Draw::ResetCounters();
    scene();
    Outcome out;
    // Read before the capture, so the counts stand for the scene's own draws.
    out.counters = Draw::Counters();
    EXPECT_TRUE(Graphics::CaptureScreen(out.frame));
    // Turned back on only after the capture, so that the capture too runs under the setting being
    // tested. It ends up on whichever way this pass had it, and a pass without the saving does not
    // affect the next one.
    savings.skipCovered = true;
    Draw::SetSavings(savings);
    return out;
}

// The sizes must be compared first: std::equal reads as many bytes from b as a has. There is no
// tolerance here, unlike EXPECT_PIXEL, which allows 3 per channel.
bool SamePixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.sizeBytes(), b.data());
}

TEST_P(HiddenDraws, LeaveOutOnlyWhatChangesNoPixel) {
    auto blue = Picture(160, 160, BLUE);
    Image holed(160, 160, BLUE);
    holed.SetPixel(80, 80, CLEAR);
    auto withHole = Texture::FromImage(holed);
    // Opaque in the middle, see-through in a band 32 texels wide around it.
    auto framed = Spot(224, 32, 192, BLUE);
    // Only texels 144 to 175 show, 32 x 32 out of 320 x 320, so about 1% of the picture needs
    // filling. The spot is centred, so the direction of y makes no difference.
    auto dot = Spot(320, 144, 176, GREEN);
    auto fillUnder = [] { Draw::FillRect({0, 0, 160, 160}, TINT_RED); };
    struct Case {
        const char* name;
        std::function<void()> scene;
        std::int64_t filled;  // with the saving; -1: fewer than without it
        int drawCalls;        // with the saving; -1: not checked
    };
    // The comma operator runs the draws from left to right, so the later one lies on top. The
    // exact counts are areas in pixels: a 160 square placed at -80 keeps 80 x 80 on the screen,
    // and one clipped to x 80..180, y 0..100 keeps 80 x 100.
    const Case cases[] = {
        {"a fill under an opaque picture", [&] { fillUnder(), Quad(blue, {0, 0, 160, 160}); }, 160 * 160, 1},
        {"a picture under an opaque picture",
         [&] { Quad(withHole, {0, 0, 160, 160}), Quad(blue, {0, 0, 160, 160}); }, 160 * 160, 1},
        {"a faded picture hides nothing",
         [&] { fillUnder(), Quad(blue, {0, 0, 160, 160}, Color{1, 1, 1, 0.5f}); }, 2 * 160 * 160, 2},
        {"a picture with one transparent texel hides the rest", [&] { fillUnder(), Quad(withHole, {0, 0, 160, 160}); },
         -1, 2},
        {"the opaque middle of a picture with see-through edges",
         [&] { Draw::FillRect({32, 32, 160, 160}, TINT_RED), Quad(framed, {0, 0, 224, 224}); }, -1, -1},
        {"the transparent parts of a picture", [&] { Quad(dot, {0, 0, 320, 320}); }, -1, -1},
        {"a picture scaled and placed between pixels", [&] { Quad(dot, {10.5f, 20.25f, 417.3f, 291.7f}); }, -1, -1},
        {"what is drawn after the cover", [&] {
             // Only the red fill goes. The blue picture still counts whole under the small green
             // square, hence 25600 + 1024 pixels in 2 calls.
             fillUnder(), Quad(blue, {0, 0, 160, 160}), Draw::FillRect({64, 64, 32, 32}, TINT_GREEN);
         }, 160 * 160 + 32 * 32, 2},
        {"partly off the screen", [&] { Quad(blue, {-80, -80, 160, 160}); }, 80 * 80, 1},
        {"wholly off the screen", [&] { Quad(blue, {-500, -500, 160, 160}); }, 0, 0},
        {"wholly outside its clip (a masked draw outside its mask)",
         [&] { Quad(blue, {0, 0, 160, 160}, Color::White(), {Rect{300, 300, 100, 100}}); }, 0, 0},
        {"partly outside its clip", [&] { Quad(blue, {0, 0, 160, 160}, Color::White(), {Rect{80, 0, 100, 100}}); },
         80 * 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome without = DrawScene(c.scene, false);
        const Outcome with = DrawScene(c.scene, true);
        EXPECT_TRUE(SamePixels(with.frame, without.frame)) << "the saving changed the picture";
        if (c.filled >= 0) {
            EXPECT_EQ(with.counters.pixelsFilled, c.filled);
        } else {
            // How much is saved depends on how the queue cuts the picture up, so only a gain over
            // the pass without the saving is required.
            EXPECT_LT(with.counters.pixelsFilled, without.counters.pixelsFilled);
        }
        if (c.drawCalls >= 0) {
            EXPECT_EQ(with.counters.drawCalls, c.drawCalls);
        }
    }
}

// Covers draws whose target, texture contents or texture lifetime change around the draw call.
// Each must show as things stood when it was called, with the saving on or off.
TEST_P(HiddenDraws, WhatCanHideItSeesTheDrawAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> scene;
        Vec2 probe;
        Rgba8 expected;
    };
    const Case cases[] = {
        {"an opaque picture in a render target hides nothing of the screen",
         [] {
             Draw::FillRect({0, 0, 160, 160}, TINT_RED);
             // As large as the screen, so its blue quad would hide the red fill completely if the
             // queue ignored which target a draw goes to.
             auto target = RenderTarget::Create(WIDTH, HEIGHT);
             target->Begin();
             Quad(Picture(WIDTH, HEIGHT, BLUE), {0, 0, float(WIDTH), float(HEIGHT)});
             target->End();
         },
         {80, 80}, RED},
        {"a picture changed after it was drawn shows as it was",
         [] {
             // Made inside the scene, so each pass starts with a red picture although the scene
             // turns it green. The probe at (32, 32) falls in the first quad, which was drawn
             // before the upload.
             auto picture = Picture(64, 64, RED);
             Quad(picture, {0, 0, 64, 64});
             picture->UpdatePixels(Image(64, 64, GREEN));
             Quad(picture, {200, 0, 64, 64});
         },
         {32, 32}, RED},
        {"a picture released right after it was drawn still shows",
         [] {
             auto picture = Picture(64, 64, GREEN);
             Quad(picture, {0, 0, 64, 64});
             picture.reset();
         },
         {32, 32}, GREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome without = DrawScene(c.scene, false);
        const Outcome with = DrawScene(c.scene, true);
        // Comparing the passes would miss an error they share, such as both showing the later
        // green.
        EXPECT_PIXEL(with.frame, int(c.probe.x), int(c.probe.y), c.expected);
        EXPECT_TRUE(SamePixels(with.frame, without.frame)) << "the saving changed the picture";
    }
}

// What the queue judged of a draw is kept for the next frames; a frame that differs from the one
// before (the picture patched or replaced, moved, or what covers it moved or faded) must come out
// as it would have without anything kept.
TEST_P(HiddenDraws, AFrameAfterAnotherIsJudgedForWhatItDraws) {
    // 512 texels square: clear on the left half, blue on the right.
    const auto halfClear = [] {
        Image image(512, 512, CLEAR);
        for (int y = 0; y < 512; ++y)
            for (int x = 256; x < 512; ++x) image.SetPixel(x, y, BLUE);
        return image;
    };
    auto picture = Texture::FromImage(halfClear());
    auto backdrop = Picture(512, 512, BLUE);
    // Big enough over the backdrop for the backdrop to be cut around it.
    auto cover = Picture(384, 384, GREEN);
    const Rect whole{0, 0, 512, 512};
    struct Case {
        const char* name;
        std::function<void()> first, second;
        Vec2 probe;
        Rgba8 expected;
    };
    // Each probe sits where a judgement kept from the first frame would give the wrong colour.
    // Moved by -128, the blue half spans x 128..384, so x = 160 was clear before and is blue now.
    // Turned over, x becomes 512 - x, so the probe at 128 shows column 384. The moved cover starts
    // at 128 and uncovers (64, 64), and the faded one mixes half green with blue.
    const Case cases[] = {
        {"the clear half patched opaque", [&] { Quad(picture, whole); },
         [&] {
             Image patched = halfClear();
             for (int y = 0; y < 512; ++y)
                 for (int x = 0; x < 256; ++x) patched.SetPixel(x, y, RED);
             // The region limits the upload to the left 256 columns; the blue half keeps its
             // earlier upload.
             picture->UpdatePixels(patched, 0, 0, 256, 512);
             Quad(picture, whole);
         },
         {128, 256}, RED},
        {"the whole picture uploaded again, clear on the other side", [&] { Quad(picture, whole); },
         [&] {
             Image mirrored(512, 512, CLEAR);
             for (int y = 0; y < 512; ++y)
                 for (int x = 0; x < 256; ++x) mirrored.SetPixel(x, y, GREEN);
             picture->UpdatePixels(mirrored);
             Quad(picture, whole);
         },
         {128, 256}, GREEN},
        {"the picture moved", [&] { Quad(picture, whole); }, [&] { Quad(picture, {-128, 0, 512, 512}); }, {160, 256},
         BLUE},
        {"the picture turned over where it was", [&] { Quad(picture, whole); },
         [&] { Draw::Quad(picture.get(), whole, Affine2D::TRS({512, 0}, 0, {-1, 1}), Color::White()); }, {128, 256},
         BLUE},
        {"the cover moved away",
         [&] { Quad(backdrop, whole), Quad(cover, {0, 0, 384, 384}); },
         [&] { Quad(backdrop, whole), Quad(cover, {128, 128, 384, 384}); }, {64, 64}, BLUE},
        {"the cover faded",
         [&] { Quad(backdrop, whole), Quad(cover, {0, 0, 384, 384}); },
         [&] { Quad(backdrop, whole), Quad(cover, {0, 0, 384, 384}, Color{1, 1, 1, 0.5f}); }, {128, 128},
         Rgba8{0, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share this picture and some upload over it, so each starts by restoring it.
        picture->UpdatePixels(halfClear());
        DrawScene(c.first, true);
        // Runs straight after the first scene, so that no other frame comes between them. The
        // second scene runs twice, which is harmless because its uploads write the same pixels
        // again.
        const Outcome with = DrawScene(c.second, true);
        const Outcome without = DrawScene(c.second, false);
        EXPECT_PIXEL(with.frame, int(c.probe.x), int(c.probe.y), c.expected);
        EXPECT_TRUE(SamePixels(with.frame, without.frame)) << "what was kept from the frame before changed the picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, HiddenDraws, testing::Values("default", "software"));

}  // namespace
