#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Image;

// Where a picture is see-through and where it is solid, in tiles of TILE × TILE texels: enough for
// the drawing queue to leave out the parts of a picture that would change no pixel (all transparent)
// and to know which parts hide whatever was drawn under them (all opaque).
class PictureCoverage {
public:
    static constexpr int TILE = 16;

    PictureCoverage() = default;
    explicit PictureCoverage(const Image& image);

    // Scans again the tiles that meet the rectangle [x0, x1) × [y0, y1) of `image` (texels, top-left
    // origin), which has the picture's size: a patch uploaded over part of the picture.
    void Update(const Image& image, int x0, int y0, int x1, int y1);

    // Whether every texel of the rectangle (texels, top-left origin; clamped to the picture, as
    // sampling clamps to its edges) is fully transparent, or fully opaque. Tile-coarse: a "no" may
    // be a tile's neighbour speaking, a "yes" never is.
    bool AllClear(float x0, float y0, float x1, float y1) const;
    bool AllOpaque(float x0, float y0, float x1, float y1) const;

    // The same questions for the whole picture, kept up to date by every scan: most pictures are
    // either solid throughout (backdrops) or have no clear tile at all, and the drawing queue asks
    // about thousands of cells a frame, so it asks these first.
    bool AnyClear() const { return clearTiles > 0; }

    // The tiles [first, last) that the texels meeting [t0, t1) lie in, across (X) or down (Y),
    // clamped to the picture as sampling clamps; and whether every tile of a block of them is clear.
    // AllClear is these two together; the drawing queue asks them apart for pictures drawn
    // unturned, where a cell's texels across depend on its column alone and down on its row alone.
    std::pair<int, int> TilesAcross(float t0, float t1) const { return Tiles(t0, t1, w); }
    std::pair<int, int> TilesDown(float t0, float t1) const { return Tiles(t0, t1, h); }
    bool AllClearTiles(int c0, int r0, int c1, int r1) const { return Counted(clearSums, c0, r0, c1, r1); }
    bool AllOpaqueTiles(int c0, int r0, int c1, int r1) const { return Counted(solidSums, c0, r0, c1, r1); }
    bool AllSolid() const { return !tiles.empty() && solidTiles == tiles.size(); }

    int width() const { return w; }
    int height() const { return h; }

    // Differs between any two coverages, and after every Update, across all threads: the drawing
    // queue keeps what it judged of a picture's cells between frames under this, so a patched or
    // replaced picture is judged again.
    std::uint64_t stamp() const { return stampValue; }

private:
    enum : std::uint8_t { SEEN = 1, SOLID = 2 };  // some texel not transparent; every texel opaque
    int w = 0, h = 0, cols = 0, rows = 0;
    std::vector<std::uint8_t> tiles;
    std::size_t clearTiles = 0, solidTiles = 0;  // tiles with no texel seen; tiles opaque throughout
    std::uint64_t stampValue = NextStamp();

    // Running totals of clear and of solid tiles over the tiles above and left of each corner, so
    // a rectangle of any size is answered with four reads: the drawing queue asks about every 16-pixel
    // cell of every draw, and a picture drawn smaller than it is spans many tiles per cell.
    std::vector<std::uint32_t> clearSums, solidSums;  // (cols + 1) × (rows + 1)

    static std::uint64_t NextStamp();
    void ScanTile(const Image& image, int col, int row);
    void Sum();
    // Whether every tile meeting the rectangle (texels) is counted in `sums`.
    bool Every(float x0, float y0, float x1, float y1, const std::vector<std::uint32_t>& sums) const;
    static std::pair<int, int> Tiles(float t0, float t1, int size);
    bool Counted(const std::vector<std::uint32_t>& sums, int c0, int r0, int c1, int r1) const;
};

}  // namespace Engine
