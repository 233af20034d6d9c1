/*
 * Builds small pictures from formulas, encodes them to PNG and reads them back with the engine's
 * own decoder, so writer and game are checked against each other. The table of cases pairs each
 * picture with the layout expected for it, and one loop checks both that choice and the pixels
 * that come back. Two further tests cover file size, repeatable output and the refusal of
 * malformed pictures.
 */
#include "tools/artgen/PngEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gfx/Image.h"

namespace {

using Artgen::PngLayout;
using Artgen::RgbaPicture;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// Appends four bytes per pixel, row by row from y = 0, because the round trip compares this buffer
// byte for byte with the decoded image.
RgbaPicture Make(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
    RgbaPicture p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            p.rgba.insert(p.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return p;
}

struct LayoutCase {
    const char* name;
    RgbaPicture picture;
    PngLayout layout;
};

// Every layout the writer picks, at widths that do not fill the last byte of a packed row, and at the
// edges where one layout gives way to the next (256 colours, one clear entry beside opaque ones, which
// the decoder treats as a colour key, translucent entries, which it expands).
std::vector<LayoutCase> Cases() {
    // Lambdas below capture this by reference; that holds because Make has finished calling them
    // before it returns.
    const Rgba clear{0, 0, 0, 0};
    return {
        {"two opaque colours",
         Make(13, 5,
              [](int x, int) {
                  return x % 3 ? Rgba{250, 180, 200, 255} : Rgba{40, 30, 60, 255};
              }),
         PngLayout::Palette},
        {"one clear colour among opaque ones",
         Make(11, 7,
              [&](int x, int y) {
                  // Eleven opaque colours, one per column, plus the clear one make 12 palette
                  // entries.
                  return (x + y) % 4 == 0 ? clear : Rgba{static_cast<std::uint8_t>(x * 20), 90, 200, 255};
              }),
         PngLayout::Palette},
        {"translucent edges",
         Make(
             9, 9,
             [&](int x, int y) {
                 // Alpha runs from 27 at (1, 0) to 240 at (8, 8) without repeating, so 72
                 // translucent whites and the clear entry make 73.
                 return x == 0 ? clear : Rgba{255, 255, 255, static_cast<std::uint8_t>(std::min(255, (x * 9 + y) * 3))};
             }),
         PngLayout::Palette},
        {"256 colours exactly",
         Make(16, 16,
              [](int x, int y) {
                  // x * 16 + y gives each of the 256 pixels its own red, from 0 to 255.
                  return Rgba{static_cast<std::uint8_t>(x * 16 + y), 7, 9, 255};
              }),
         PngLayout::Palette},
        {"257 opaque colours",
         Make(257, 2,
              [](int x, int y) {
                  // The first row alone passes the palette limit: at x = 256 red wraps to 0 but
                  // green becomes 1, giving a 257th colour.
                  return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x / 256 + y), 3, 255};
              }),
         PngLayout::Rgb},
        {"opaque grey",
         Make(300, 3,
              [](int x, int) {
                  // Wraps after 255, so there are only 256 greys; a palette could hold them, yet
                  // Grey is the layout expected.
                  const auto v = static_cast<std::uint8_t>(x);
                  return Rgba{v, v, v, 255};
              }),
         PngLayout::Grey},
        {"grey with many alphas",
         Make(300, 3,
              [](int x, int y) {
                  const auto v = static_cast<std::uint8_t>(x);
                  return Rgba{v, v, v, static_cast<std::uint8_t>(255 - x % 200 - y)};
              }),
         PngLayout::GreyAlpha},
        {"many colours with alpha",
         Make(300, 4,
              [&](int x, int y) {
                  // Alpha starts at 1 in the lower rows, so the first row's colour is the only
                  // fully transparent one.
                  return y == 0 ? clear
                                : Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y * 50), 99,
                                       static_cast<std::uint8_t>(x / 2 + 1)};
              }),
         PngLayout::Rgba},
    };
}

TEST(PngEncoder, EveryLayoutDecodesToTheSamePixelsInTheGame) {
    for (const LayoutCase& c : Cases()) {
        EXPECT_EQ(Artgen::ChoosePngLayout(c.picture).layout, c.layout) << c.name;
        const std::vector<std::uint8_t> bytes = Artgen::EncodePng(c.picture);
        ASSERT_FALSE(bytes.empty()) << c.name;
        const auto image = Engine::Image::Decode(bytes, c.name);
        // Must stop the test here, since the lines below dereference the image.
        ASSERT_TRUE(image.has_value()) << c.name;
        ASSERT_EQ(image->width(), c.picture.width) << c.name;
        ASSERT_EQ(image->height(), c.picture.height) << c.name;
        const std::vector<std::uint8_t> decoded(image->data(), image->data() + image->sizeBytes());
        EXPECT_EQ(decoded, c.picture.rgba) << c.name;
    }
}

TEST(PngEncoder, FewerColoursMakeSmallerFilesAndEqualPicturesEqualBytes) {
    // Same size as the other picture, but 2 colours against 4096, as x * 4 and y * 4 never wrap
    // below 64.
    const auto twoColours = Make(64, 64, [](int x, int y) {
        return (x / 8 + y / 8) % 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    });
    const auto manyColours = Make(64, 64, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                    static_cast<std::uint8_t>(x ^ y), 255};
    });
    EXPECT_LT(Artgen::EncodePng(twoColours).size(), Artgen::EncodePng(manyColours).size());
    // Equal pictures are stored once by comparing their files, so the writer must be deterministic.
    EXPECT_EQ(Artgen::EncodePng(manyColours), Artgen::EncodePng(manyColours));
}

TEST(PngEncoder, RefusesAPictureWhosePixelsDoNotMatchItsSize) {
    RgbaPicture broken = Make(4, 4, [](int, int) { return Rgba{1, 2, 3, 4}; });
    // A 4 by 4 picture needs 64 bytes; refusal shows as an empty result.
    broken.rgba.resize(10);
    EXPECT_TRUE(Artgen::EncodePng(broken).empty());
    EXPECT_TRUE(Artgen::EncodePng(RgbaPicture{}).empty());
}

}  // namespace
