#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Artgen {

// Straight (not premultiplied) RGBA, rows top to bottom; a fully transparent pixel is (0, 0, 0, 0) so
// that equal pictures have equal pixels whatever was under their clear areas.
struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// How one picture may be stored without changing a pixel.
enum class PngLayout { Palette, Grey, GreyAlpha, Rgb, Rgba };

struct PngChoice {
    PngLayout layout = PngLayout::Rgba;
    int paletteSize = 0;  // distinct RGBA colours when the layout is Palette
};

// The smallest exact layout for `picture`: a palette (with transparency entries) when it holds at most
// 256 colours, grey when every pixel is grey, and no alpha channel when every pixel is opaque.
PngChoice ChoosePngLayout(const RgbaPicture& picture);

// The picture as PNG bytes in its smallest exact layout, or empty when libpng refuses. The content is
// written once and read on every start, so it is squeezed hard: zlib level 8, where level 9 took 29 %
// longer to encode for 0.5 % smaller files (and generation must stay quick). Rows are left unfiltered:
// on our flat art with its long clear runs and repeated edges, no filter came out smaller than every
// fixed filter and than libpng's per-row choice (measured over the whole content; the notes are in
// docs/architecture.md), and it is the quickest to encode.
// `filterRows` lets libpng choose a filter for each row instead (kept for measuring the choice).
std::vector<std::uint8_t> EncodePng(const RgbaPicture& picture, int level = 8, bool filterRows = false);

}  // namespace Artgen
