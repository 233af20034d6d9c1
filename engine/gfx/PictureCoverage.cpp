#include "engine/gfx/PictureCoverage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/gfx/Image.h"

namespace Engine {

PictureCoverage::PictureCoverage(const Image& image)
    : w(image.width()),
      h(image.height()),
      cols((image.width() + TILE - 1) / TILE),
      rows((image.height() + TILE - 1) / TILE),
      tiles(static_cast<std::size_t>(cols) * rows, 0) {
    Update(image, 0, 0, w, h);
}

void PictureCoverage::Update(const Image& image, int x0, int y0, int x1, int y1) {
    if (image.width() != w || image.height() != h) return;
    const int c0 = std::clamp(x0, 0, w) / TILE, r0 = std::clamp(y0, 0, h) / TILE;
    const int c1 = (std::clamp(x1, 0, w) + TILE - 1) / TILE, r1 = (std::clamp(y1, 0, h) + TILE - 1) / TILE;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) ScanTile(image, c, r);
}

void PictureCoverage::ScanTile(const Image& image, int col, int row) {
    // Whole pixels are folded into one OR and one AND, which the compiler turns into wide loads:
    // this runs for every texel a changed picture uploads (a scratched mask every frame), so a
    // byte-at-a-time loop over the alpha channel cost more than the draws it saves.
    constexpr std::uint32_t alpha = std::endian::native == std::endian::little ? 0xFF000000u : 0x000000FFu;
    const int x0 = col * TILE, y0 = row * TILE;
    const int x1 = std::min(w, x0 + TILE), y1 = std::min(h, y0 + TILE);
    std::uint32_t any = 0, all = ~0u;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * w + x0) * 4;
        const auto fold = [&](int count) {
            for (int x = 0; x < count; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, p + 4 * x, sizeof pixel);
                any |= pixel;
                all &= pixel;
            }
        };
        if (x1 - x0 == TILE)
            fold(TILE);  // a whole tile's row: a fixed count the compiler unrolls into vector loads
        else
            fold(x1 - x0);
    }
    const bool seen = (any & alpha) != 0, solid = (all & alpha) == alpha;
    tiles[static_cast<std::size_t>(row) * cols + col] = (seen ? SEEN : 0) | (solid ? SOLID : 0);
}

template <typename Test>
bool PictureCoverage::Every(float x0, float y0, float x1, float y1, Test test) const {
    if (tiles.empty()) return false;
    // Texels whose area meets the rectangle; outside the picture, sampling reads its edge.
    const int tx0 = std::clamp(static_cast<int>(std::floor(x0)), 0, w - 1);
    const int ty0 = std::clamp(static_cast<int>(std::floor(y0)), 0, h - 1);
    const int tx1 = std::clamp(static_cast<int>(std::ceil(x1)) - 1, 0, w - 1);
    const int ty1 = std::clamp(static_cast<int>(std::ceil(y1)) - 1, 0, h - 1);
    for (int r = ty0 / TILE; r <= ty1 / TILE; ++r)
        for (int c = tx0 / TILE; c <= tx1 / TILE; ++c)
            if (!test(tiles[static_cast<std::size_t>(r) * cols + c])) return false;
    return true;
}

bool PictureCoverage::AllClear(float x0, float y0, float x1, float y1) const {
    return Every(x0, y0, x1, y1, [](std::uint8_t t) { return (t & SEEN) == 0; });
}

bool PictureCoverage::AllOpaque(float x0, float y0, float x1, float y1) const {
    return Every(x0, y0, x1, y1, [](std::uint8_t t) { return (t & SOLID) != 0; });
}

}  // namespace Engine
