/*
 * Marks each 16-texel tile of an image as holding something visible, being opaque throughout, both
 * or neither, then answers questions about rectangles from those marks alone. Construction and
 * every accepted Update rescan the touched tiles and then rebuild two tables of running totals.
 * Queries read only the tables and the two whole-picture counters, so the totals must be rebuilt
 * after a scan before anyone asks.
 */
#include "engine/gfx/PictureCoverage.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/gfx/Image.h"

namespace Engine {

// Tiles start unmarked, which reads as clear, so clearTiles starts at the full count and ScanTile
// can adjust it by differences. Sizes round up: 40 texels across make 3 columns.
PictureCoverage::PictureCoverage(const Image& image)
    : w(image.width()),
      h(image.height()),
      cols((image.width() + TILE - 1) / TILE),
      rows((image.height() + TILE - 1) / TILE),
      tiles(static_cast<std::size_t>(cols) * rows, 0),
      clearTiles(tiles.size()) {
    Update(image, 0, 0, w, h);
}

std::uint64_t PictureCoverage::NextStamp() {
    // Coverages are made on the decode workers too.
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since only the number's uniqueness matters and no other data is
    // published through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void PictureCoverage::Update(const Image& image, int x0, int y0, int x1, int y1) {
    // The tile grid is fixed at construction, so an image of another size leaves marks and stamp
    // as they were.
    if (image.width() != w || image.height() != h) return;
    stampValue = NextStamp();
    const int c0 = std::clamp(x0, 0, w) / TILE, r0 = std::clamp(y0, 0, h) / TILE;
    // The start rounds down and the end up, so partly touched tiles are scanned whole: x from 20
    // to 33 gives columns 1 and 2.
    const int c1 = (std::clamp(x1, 0, w) + TILE - 1) / TILE, r1 = (std::clamp(y1, 0, h) + TILE - 1) / TILE;
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) ScanTile(image, c, r);
    Sum();
}

void PictureCoverage::Sum() {
    const std::size_t stride = static_cast<std::size_t>(cols) + 1;
    // Row 0 and column 0 stay zero, so blocks touching the top or left edge need no special case.
    clearSums.assign(stride * (rows + 1), 0);
    solidSums.assign(stride * (rows + 1), 0);
    for (int r = 0; r < rows; ++r) {
        std::uint32_t clearRow = 0, solidRow = 0;
        for (int c = 0; c < cols; ++c) {
            const std::uint8_t t = tiles[static_cast<std::size_t>(r) * cols + c];
            clearRow += (t & SEEN) == 0;
            solidRow += (t & SOLID) != 0;
            const std::size_t at = (r + 1) * stride + c + 1, above = r * stride + c + 1;
            clearSums[at] = clearSums[above] + clearRow;
            solidSums[at] = solidSums[above] + solidRow;
        }
    }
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
    std::uint8_t& tile = tiles[static_cast<std::size_t>(row) * cols + col];
    const std::uint8_t now = (seen ? SEEN : 0) | (solid ? SOLID : 0);
    // A rescanned tile moves each counter by -1, 0 or 1; a -1 wraps in size_t and still subtracts
    // one.
    clearTiles += ((now & SEEN) == 0) - ((tile & SEEN) == 0);
    solidTiles += ((now & SOLID) != 0) - ((tile & SOLID) != 0);
    tile = now;
}

std::pair<int, int> PictureCoverage::Tiles(float t0, float t1, int size) {
    // Texels whose area meets the span; outside the picture, sampling reads its edge.
    const int first = std::clamp(static_cast<int>(std::floor(t0)), 0, size - 1);
    // The end is exclusive: 15.5 to 32 covers texels 15 to 31, hence tiles [0, 2). The size must
    // be at least 1 for the clamp to be valid.
    const int last = std::clamp(static_cast<int>(std::ceil(t1)) - 1, 0, size - 1);
    return {first / TILE, last / TILE + 1};
}

bool PictureCoverage::Counted(const std::vector<std::uint32_t>& sums, int c0, int r0, int c1, int r1) const {
    const std::size_t stride = static_cast<std::size_t>(cols) + 1;
    // With all of a 2 × 2 grid clear, its last tile alone gives 4 - 2 - 2 + 1 = 1, matching its
    // area.
    const std::uint32_t counted = sums[r1 * stride + c1] - sums[r0 * stride + c1] - sums[r1 * stride + c0] +
                                  sums[static_cast<std::size_t>(r0) * stride + c0];
    return counted == static_cast<std::uint32_t>((c1 - c0) * (r1 - r0));
}

bool PictureCoverage::Every(float x0, float y0, float x1, float y1, const std::vector<std::uint32_t>& sums) const {
    // An empty picture answers no, and never reaches the clamp in Tiles with a size of 0.
    if (tiles.empty()) return false;
    const auto [c0, c1] = Tiles(x0, x1, w);
    const auto [r0, r1] = Tiles(y0, y1, h);
    return Counted(sums, c0, r0, c1, r1);
}

bool PictureCoverage::AllClear(float x0, float y0, float x1, float y1) const {
    if (!AnyClear()) return false;
    return Every(x0, y0, x1, y1, clearSums);
}

bool PictureCoverage::AllOpaque(float x0, float y0, float x1, float y1) const {
    if (AllSolid()) return true;
    return Every(x0, y0, x1, y1, solidSums);
}

}  // namespace Engine
