#include "engine/gfx/PictureCoverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/gfx/Image.h"

namespace {

using Engine::Image;
using Engine::PictureCoverage;
using Engine::Rgba8;
constexpr int TILE = PictureCoverage::TILE;

// A picture with every kind of tile and ragged right and bottom edges: tile (c, r) is clear,
// opaque, or clear with one half-transparent texel, chosen by (c + 2r) mod 3.
Image Patchwork(int width, int height) {
    Image image(width, height, Rgba8{0, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int kind = (x / TILE + 2 * (y / TILE)) % 3;
            if (kind == 1) image.SetPixel(x, y, Rgba8{10, 20, 30, 255});
            if (kind == 2 && x % TILE == 5 && y % TILE == 7) image.SetPixel(x, y, Rgba8{10, 20, 30, 128});
        }
    return image;
}

// The same question answered texel by texel over the tiles the rectangle meets, as sampling clamps.
bool EveryTile(const Image& image, float x0, float y0, float x1, float y1, bool wantOpaque) {
    const int tx0 = std::clamp(static_cast<int>(std::floor(x0)), 0, image.width() - 1);
    const int ty0 = std::clamp(static_cast<int>(std::floor(y0)), 0, image.height() - 1);
    const int tx1 = std::clamp(static_cast<int>(std::ceil(x1)) - 1, 0, image.width() - 1);
    const int ty1 = std::clamp(static_cast<int>(std::ceil(y1)) - 1, 0, image.height() - 1);
    for (int y = ty0 / TILE * TILE; y < std::min(image.height(), (ty1 / TILE + 1) * TILE); ++y)
        for (int x = tx0 / TILE * TILE; x < std::min(image.width(), (tx1 / TILE + 1) * TILE); ++x) {
            const std::uint8_t a = image.data()[(static_cast<std::size_t>(y) * image.width() + x) * 4 + 3];
            if (wantOpaque ? a != 255 : a != 0) return false;
        }
    return true;
}

// The drawing queue leaves out or hides cells by these answers: a wrong "yes" drops or hides
// pixels that show. The running totals must answer every rectangle as a scan of its tiles would,
// at the picture's edges and beyond them, and again after a patch is uploaded over part of it.
TEST(PictureCoverageTest, EveryRectangleIsAnsweredAsAScanOfItsTilesWould) {
    Image image = Patchwork(5 * TILE + 3, 4 * TILE + 9);
    PictureCoverage coverage(image);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-20.0f, image.width() + 20.0f), down(-20.0f, image.height() + 20.0f);
    const auto checkAll = [&](const char* when) {
        for (int i = 0; i < 2000; ++i) {
            float x0 = across(random), x1 = across(random), y0 = down(random), y1 = down(random);
            if (x1 < x0) std::swap(x0, x1);
            if (y1 < y0) std::swap(y0, y1);
            ASSERT_EQ(coverage.AllClear(x0, y0, x1, y1), EveryTile(image, x0, y0, x1, y1, false))
                << when << " clear " << x0 << "," << y0 << " " << x1 << "," << y1;
            ASSERT_EQ(coverage.AllOpaque(x0, y0, x1, y1), EveryTile(image, x0, y0, x1, y1, true))
                << when << " opaque " << x0 << "," << y0 << " " << x1 << "," << y1;
        }
    };
    checkAll("as decoded");

    // A patch painted over two tiles' corner turns clear tiles opaque and opaque ones see-through.
    for (int y = TILE; y < 3 * TILE; ++y)
        for (int x = 2 * TILE; x < 4 * TILE; ++x)
            image.SetPixel(x, y, Rgba8{1, 2, 3, static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0)});
    for (int y = 2 * TILE; y < 3 * TILE; ++y)
        for (int x = 0; x < TILE; ++x) image.SetPixel(x, y, Rgba8{1, 2, 3, 255});
    coverage.Update(image, 0, TILE, 4 * TILE, 3 * TILE);
    checkAll("after a patch");
    EXPECT_TRUE(coverage.AnyClear());
    EXPECT_FALSE(coverage.AllSolid());
}

TEST(PictureCoverageTest, WholePictureAnswersFollowEveryTile) {
    Image image(3 * TILE, 2 * TILE, Rgba8{9, 9, 9, 255});
    PictureCoverage coverage(image);
    EXPECT_TRUE(coverage.AllSolid());
    EXPECT_FALSE(coverage.AnyClear());
    EXPECT_TRUE(coverage.AllOpaque(0, 0, 3 * TILE, 2 * TILE));

    image.SetPixel(TILE + 3, 4, Rgba8{9, 9, 9, 254});  // one texel not quite opaque
    coverage.Update(image, TILE, 0, 2 * TILE, TILE);
    EXPECT_FALSE(coverage.AllSolid());
    EXPECT_FALSE(coverage.AllOpaque(0, 0, 3 * TILE, 2 * TILE));
    EXPECT_TRUE(coverage.AllOpaque(2 * TILE, 0, 3 * TILE, 2 * TILE));

    for (int y = 0; y < TILE; ++y)
        for (int x = 0; x < TILE; ++x) image.SetPixel(x, y, Rgba8{0, 0, 0, 0});
    coverage.Update(image, 0, 0, TILE, TILE);
    EXPECT_TRUE(coverage.AnyClear());
    EXPECT_TRUE(coverage.AllClear(0, 0, TILE, TILE));
    EXPECT_FALSE(coverage.AllClear(0, 0, TILE + 1, TILE));
}

}  // namespace
