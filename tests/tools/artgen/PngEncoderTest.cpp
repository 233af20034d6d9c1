#include "tools/artgen/PngEncoder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/gfx/Image.h"
#include "tools/artgen/StoredPicture.h"
#include "tools/artgen/WebpEncoder.h"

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

// The same pictures stored as the content stores them: as lossless WebP at the quickest, the chosen
// and the hardest effort, and in whichever format is smaller; all read back exactly by the game.
TEST(StoredPicture, EveryFormatDecodesToTheSamePixelsInTheGame) {
    std::vector<LayoutCase> cases = Cases();
    // What lies under a clear pixel is kept too (artgen's clear pixels are zero, but the encoder must
    // not rely on it: the renderer's filtering reads that colour at edges).
    cases.push_back({"colour under clear pixels",
                     Make(10, 6,
                          [](int x, int y) {
                              return x < 5 ? Rgba{200, static_cast<std::uint8_t>(y * 40), 50, 0}
                                           : Rgba{10, 20, 30, static_cast<std::uint8_t>(x * 25)};
                          }),
                     PngLayout::Rgba});
    for (const LayoutCase& c : cases) {
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> encodings = {
            {"WebP effort 0", Artgen::EncodeLosslessWebp(c.picture, 0)},
            {"WebP effort " + std::to_string(Artgen::WEBP_EFFORT),
             Artgen::EncodeLosslessWebp(c.picture, Artgen::WEBP_EFFORT)},
            {"WebP effort 9", Artgen::EncodeLosslessWebp(c.picture, 9)},
            {"stored", Artgen::EncodeForStore(c.picture).bytes},
        };
        for (const auto& [format, bytes] : encodings) {
            ASSERT_FALSE(bytes.empty()) << c.name << ", " << format;
            const auto image = Engine::Image::Decode(bytes, c.name);
            ASSERT_TRUE(image.has_value()) << c.name << ", " << format;
            ASSERT_EQ(image->width(), c.picture.width) << c.name << ", " << format;
            const std::vector<std::uint8_t> decoded(image->data(), image->data() + image->sizeBytes());
            EXPECT_EQ(decoded, c.picture.rgba) << c.name << ", " << format;
        }
    }
}

// Equal pictures are found by their bytes, so the choice must be deterministic; the icon the desktop
// reads stays PNG whatever would be smaller, and large pictures are not encoded twice.
TEST(StoredPicture, TheSmallerExactFormatIsKeptExceptWherePngIsRequired) {
    const auto flat = Make(400, 300, [](int x, int y) {
        return (x / 40 + y / 40) % 2 ? Rgba{250, 200, 220, 255} : Rgba{0, 0, 0, 0};
    });
    const auto tiny = Make(2, 1, [](int x, int) { return x ? Rgba{1, 2, 3, 255} : Rgba{0, 0, 0, 0}; });
    for (const RgbaPicture* p : {&flat, &tiny}) {
        const std::vector<std::uint8_t> png = Artgen::EncodePng(*p);
        const std::vector<std::uint8_t> webp = Artgen::EncodeLosslessWebp(*p, Artgen::WEBP_EFFORT);
        const Artgen::StoredPicture stored = Artgen::EncodeForStore(*p);
        EXPECT_EQ(stored.bytes, webp.size() < png.size() ? webp : png) << p->width;
        EXPECT_EQ(stored.format, webp.size() < png.size() ? Artgen::StoredFormat::Webp : Artgen::StoredFormat::Png);
        EXPECT_EQ(Artgen::EncodeForStore(*p).bytes, stored.bytes) << p->width;
        const Artgen::StoredPicture icon = Artgen::EncodeForStore(*p, true);
        EXPECT_EQ(icon.format, Artgen::StoredFormat::Png);
        EXPECT_EQ(icon.bytes, png);
    }
    // The flat art the stores are full of is where WebP wins.
    EXPECT_EQ(Artgen::EncodeForStore(flat).format, Artgen::StoredFormat::Webp);
    // Past the trial size PNG is not tried at all.
    const auto large = Make(600, 450, [](int x, int) { return x % 2 ? Rgba{9, 9, 9, 255} : Rgba{0, 0, 0, 0}; });
    const Artgen::StoredPicture stored = Artgen::EncodeForStore(large);
    EXPECT_EQ(stored.format, Artgen::StoredFormat::Webp);
    EXPECT_EQ(stored.bytes, Artgen::EncodeLosslessWebp(large, Artgen::WEBP_EFFORT));
}

TEST(StoredPicture, NamesAndChecksums) {
    const std::vector<std::array<const char*, 3>> names = {
        // path, stored as PNG, stored as WebP
        {"UI/Title.png", "UI/Title.png", "UI/Title.webp"},
        {"Hand/1/Finger.png", "Hand/1/Finger.png", "Hand/1/Finger.webp"},
        {"Version.2/Icon", "Version.2/Icon", "Version.2/Icon.webp"},
    };
    for (const auto& [path, png, webp] : names) {
        EXPECT_EQ(Artgen::StoredName(path, Artgen::StoredFormat::Png), png);
        EXPECT_EQ(Artgen::StoredName(path, Artgen::StoredFormat::Webp), webp);
    }
    const auto a = Make(4, 2, [](int x, int y) { return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255}; });
    RgbaPicture oneChanged = a;
    oneChanged.rgba[13] ^= 1;
    RgbaPicture turned = a;  // the same bytes read as 2 x 4
    std::swap(turned.width, turned.height);
    auto digest = [](const RgbaPicture& p) { return Artgen::PixelDigest(p.width, p.height, p.rgba); };
    EXPECT_EQ(digest(a), digest(Make(4, 2, [](int x, int y) {
                  return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255};
              })));
    EXPECT_NE(digest(a), digest(oneChanged));
    EXPECT_NE(digest(a), digest(turned));
}

}  // namespace
