#pragma once
#include <cstdint>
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

    int width() const { return w; }
    int height() const { return h; }

private:
    enum : std::uint8_t { SEEN = 1, SOLID = 2 };  // some texel not transparent; every texel opaque
    int w = 0, h = 0, cols = 0, rows = 0;
    std::vector<std::uint8_t> tiles;

    void ScanTile(const Image& image, int col, int row);
    template <typename Test>
    bool Every(float x0, float y0, float x1, float y1, Test test) const;
};

}  // namespace Engine
