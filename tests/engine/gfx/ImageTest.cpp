/*
 * Tests Image without a renderer, in two groups. The codec tests send a generated gradient through
 * PNG, JPEG and WebP, in memory and through files, and measure the worst channel error: 0 for the
 * lossless formats, a small bound for JPEG. They also feed in damaged or missing input and check
 * that it is refused with an error, which names the source where there is one. The resize tests
 * use small pictures whose result can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>

#include "engine/gfx/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace Engine;

namespace {

// Both sides must be at least 2, because the steps divide by w - 1 and h - 1. Alpha falls by one
// per column, from 255 at x = 0 to 192 at x = 63, and would wrap beyond 256 columns.
Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / (w - 1)), static_cast<std::uint8_t>(y * 255 / (h - 1)),
                            128, static_cast<std::uint8_t>(255 - x)});
    return image;
}

// Returns the largest difference rather than a mean, so a single wrong byte shows. It walks a's
// bytes and reads b at the same index, so b must be at least as large; every fourth byte is alpha.
int MaxChannelError(const Image& a, const Image& b, bool withAlpha) {
    int worst = 0;
    for (std::size_t i = 0; i < a.sizeBytes(); ++i) {
        if (!withAlpha && i % 4 == 3) continue;
        worst = std::max(worst, std::abs(int(a.data()[i]) - int(b.data()[i])));
    }
    return worst;
}

TEST(ImageCodec, PngRoundTripIsExactAlphaIncluded) {
    const Image original = Gradient(64, 40);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(original.EncodePng(bytes));
    // A PNG starts with an 8-byte signature whose second byte is 'P'. The size is asserted first
    // so that the index is valid.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    auto decoded = Image::Decode(bytes, "gradient.png");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 64);
    ASSERT_EQ(decoded->height(), 40);
    EXPECT_EQ(MaxChannelError(original, *decoded, true), 0);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityMatters) {
    Image original = Gradient(96, 64);
    // JPEG stores no alpha, so the gradient's varying alpha is made opaque before encoding.
    for (std::size_t i = 3; i < original.sizeBytes(); i += 4) original.data()[i] = 255;
    std::vector<std::uint8_t> high, low;
    ASSERT_TRUE(original.EncodeJpg(high, 95));
    ASSERT_TRUE(original.EncodeJpg(low, 20));
    EXPECT_EQ(high[0], 0xFF);
    EXPECT_EQ(high[1], 0xD8);  // JPEG start of image
    EXPECT_LT(low.size(), high.size());
    auto decoded = Image::Decode(high, "gradient.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 96);
    EXPECT_LE(MaxChannelError(original, *decoded, false), 12);
    // The error above leaves alpha out, so it is checked here: a decoded JPEG must come out
    // opaque.
    EXPECT_EQ(decoded->GetPixel(10, 10).a, 255);
}

// The stores' pictures are lossless WebP, which the game decodes with libwebp itself rather than
// through SDL_image: the pixels must come out exactly, from bytes and from a file, and a damaged
// picture must be refused with the file's name, whatever part of it is damaged.
TEST(ImageCodec, LosslessWebpDecodesExactlyAndADamagedOneNamesTheSource) {
    const Image original = Gradient(33, 17);  // odd sizes, every alpha from opaque to nearly clear
    std::uint8_t* encoded = nullptr;
    // The last size argument is the stride in bytes, 4 per pixel. libwebp allocates the output,
    // which is copied before WebPFree releases it. This call may drop the colour of fully
    // transparent pixels; the gradient has none, so an exact comparison is fair.
    const std::size_t size = WebPEncodeLosslessRGBA(original.data(), original.width(), original.height(),
                                                    original.width() * 4, &encoded);
    ASSERT_GT(size, 0u);
    const std::vector<std::uint8_t> bytes(encoded, encoded + size);
    WebPFree(encoded);
    const auto decoded = Image::Decode(bytes, "Hand/1/Finger.webp");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 33);
    ASSERT_EQ(decoded->height(), 17);
    EXPECT_EQ(MaxChannelError(original, *decoded, true), 0);

    Testing::TempFolder folder;
    const std::string file = folder / "Finger.webp";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Load reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto loaded = Image::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(MaxChannelError(original, *loaded, true), 0);

    struct Damage {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> flipped = bytes;
    // Starting at byte 30 spares the 12-byte RIFF header, the 8-byte chunk header and the 5 bytes
    // that hold the picture's size, so the damage falls in the compressed data. XOR with a
    // non-zero value changes every byte it touches.
    for (std::size_t i = 30; i < flipped.size(); i += 3) flipped[i] ^= 0x5A;
    std::vector<std::uint8_t> headerOnly(bytes.begin(), bytes.begin() + 12);
    const std::vector<Damage> damages = {
        {"cut in half", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"only the file header", headerOnly},
        {"scrambled after the header", flipped},
    };
    for (const Damage& d : damages) {
        const std::string broken = folder / "broken.webp";
        std::ofstream(broken, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(d.bytes.data()), d.bytes.size());
        std::string error;
        EXPECT_FALSE(Image::Load(broken, error)) << d.name;
        EXPECT_NE(error.find("broken.webp"), std::string::npos) << d.name << ": " << error;
        // Created after Load and anew for each damage, so the single error expected below is
        // Decode's own.
        Testing::LogCapture log;
        EXPECT_FALSE(Image::Decode(d.bytes, "Stencils/3/Base.png")) << d.name;
        ASSERT_EQ(log.errors.size(), 1u) << d.name;
        EXPECT_NE(log.errors[0].find("Stencils/3/Base.png"), std::string::npos) << d.name;
    }
}

TEST(ImageCodec, FilesSaveAndLoadByTypeAndBadInputNamesTheSource) {
    Testing::TempFolder folder;
    const std::string png = folder / "a.png", jpg = folder / "b.jpg";
    const Image original = Gradient(16, 16);
    ASSERT_TRUE(original.SavePng(png));
    ASSERT_TRUE(original.SaveJpg(jpg, 90));
    ASSERT_TRUE(Image::LoadPng(png));
    ASSERT_TRUE(Image::LoadJpg(jpg));
    ASSERT_TRUE(Image::Load(jpg));

    // The five failing calls below must log one error each, in call order, so errors[i] belongs to
    // call i. Adding a call between them shifts the indices. The fourth encodes an empty image,
    // which has no source to name, so its text is not checked.
    Testing::LogCapture log;
    EXPECT_FALSE(Image::Load(folder / "missing.png"));
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_FALSE(Image::Decode(garbage, "Hand/7/BaseNail.png"));
    EXPECT_FALSE(Image::Decode({}, "empty.jpg"));
    std::vector<std::uint8_t> unused;
    EXPECT_FALSE(Image().EncodeJpg(unused, 80));
    EXPECT_FALSE(original.SavePng(folder / "no/such/folder.png"));
    ASSERT_EQ(log.errors.size(), 5u);
    EXPECT_NE(log.errors[0].find("missing.png"), std::string::npos);
    EXPECT_NE(log.errors[1].find("Hand/7/BaseNail.png"), std::string::npos);
    EXPECT_NE(log.errors[2].find("empty.jpg"), std::string::npos);
    EXPECT_NE(log.errors[4].find("folder.png"), std::string::npos);
}

TEST(ImageResize, CheckerboardShrinksToEvenGrey) {
    Image checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.SetPixel(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
    // At size 8 each result pixel averages an 8 x 8 block, 32 black and 32 white, giving 127.5. At
    // 5 and 3 the blocks are 12.8 and 21.3 pixels wide and cut through squares, so the tolerance
    // is wider.
    for (int size : {8, 5, 3}) {  // whole and fractional reduction factors
        SCOPED_TRACE(size);
        const Image small = checker.Resized(size, size);
        ASSERT_EQ(small.width(), size);
        const Rgba8 p = small.GetPixel(size / 2, size / 2);
        EXPECT_NEAR(p.r, 128, size == 8 ? 1 : 12);
        EXPECT_TRUE(small.IsSingleColor(size == 8 ? 1 : 24));
    }
    // A nearest-pixel pick would give pure black or white; averaging never does.
    EXPECT_NEAR(checker.Resized(216, 384).Average().r, 0.5, 0.02);
}

TEST(ImageResize, TransparentPixelsLeaveNoDarkFringe) {
    Image image(4, 1, {0, 0, 0, 0});
    image.SetPixel(0, 0, {255, 0, 0, 255});
    image.SetPixel(1, 0, {255, 0, 0, 255});
    const Image half = image.Resized(2, 1);
    EXPECT_EQ(half.GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(half.GetPixel(1, 0).a, 0);
    const Image mixed = Image(2, 1, {255, 0, 0, 255}).Resized(1, 1);
    EXPECT_EQ(mixed.GetPixel(0, 0), (Rgba8{255, 0, 0, 255}));
    // Colour has to be weighted by alpha: (255 * 255 + 0 * 0) / 255 keeps red at 255 while alpha
    // averages to 128. A plain average would halve the red too.
    Image edge(2, 1, {0, 0, 0, 0});
    edge.SetPixel(0, 0, {255, 0, 0, 255});
    EXPECT_EQ(edge.Resized(1, 1).GetPixel(0, 0), (Rgba8{255, 0, 0, 128}));  // red at half cover, not dark red
}

TEST(ImageResize, EnlargingInterpolatesAndKeepsFlatColour) {
    const Image flat = Image(3, 3, {10, 200, 30, 255}).Resized(30, 17);
    EXPECT_TRUE(flat.IsSingleColor());
    Image ramp(2, 1, {0, 0, 0, 255});
    ramp.SetPixel(1, 0, {200, 200, 200, 255});
    const Image wide = ramp.Resized(8, 1);
    // The ramp may never step back. Pixel 3 lies just left of the middle, where picking the
    // nearest source pixel would give exactly 0.
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide.GetPixel(x, 0).r, wide.GetPixel(x - 1, 0).r);
    EXPECT_GT(wide.GetPixel(3, 0).r, 0);
    EXPECT_LT(wide.GetPixel(3, 0).r, 200);
    // A zero side yields an empty image.
    EXPECT_TRUE(Image(4, 4).Resized(0, 3).empty());
}

}  // namespace
