/*
 * Turns an RGBA picture into PNG bytes in memory without changing a pixel. One pass finds out
 * whether the picture is opaque and grey, another collects its colours up to the palette's limit,
 * and the layout follows from those facts. The pixels are then packed into rows of that layout,
 * and libpng compresses the rows into a byte vector. The palette order, the bit depth and the
 * packed indices have to agree, so EncodePng works out the first two once and passes them on. No
 * state is kept between calls.
 */
#include "tools/artgen/PngEncoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <optional>

namespace Artgen {

namespace {

// Red is in the top byte and alpha in the lowest: (255, 128, 0, 255) becomes 0xFF8000FF. PackRows
// builds the same value to look colours up, and the palette code reads alpha as c & 0xFF, so the
// order has to match in all of them.
std::uint32_t PixelAt(const RgbaPicture& p, std::size_t i) {
    const std::uint8_t* d = &p.rgba[i * 4];
    return (std::uint32_t(d[0]) << 24) | (std::uint32_t(d[1]) << 16) | (std::uint32_t(d[2]) << 8) | d[3];
}

// The distinct colours of a picture, sorted, or nothing when there are more than 256. An open
// addressed table: the pictures are large and most runs repeat the last colour, so this stays cheap.
std::optional<std::vector<std::uint32_t>> FewColours(const RgbaPicture& p) {
    constexpr std::size_t SLOTS = 1024;  // a power of two, four times the palette's limit
    std::array<std::uint32_t, SLOTS> table{};
    // Occupancy is kept apart from the colours because 0, the fully transparent pixel, is itself a
    // valid colour.
    std::array<bool, SLOTS> used{};
    std::vector<std::uint32_t> colours;
    const std::size_t count = static_cast<std::size_t>(p.width) * p.height;
    std::uint32_t last = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t c = PixelAt(p, i);
        if (haveLast && c == last) continue;
        last = c;
        haveLast = true;
        // The shift keeps the top 10 bits of the 32-bit product, 0 to 1023, so it has to change
        // along with SLOTS. Probing then steps to the next slot and ends, since at most 256 of the
        // 1024 slots are ever taken.
        std::size_t slot = (c * 2654435761u) >> 22;
        while (used[slot] && table[slot] != c) slot = (slot + 1) & (SLOTS - 1);
        if (used[slot]) continue;
        // Tested before the insert, so exactly 256 colours still pass and the 257th gives up.
        if (colours.size() == 256) return std::nullopt;
        used[slot] = true;
        table[slot] = c;
        colours.push_back(c);
    }
    // Sorting makes the palette depend on the set of colours, not on where they appear in the
    // picture.
    std::sort(colours.begin(), colours.end());
    return colours;
}

struct Analysis {
    bool opaque = true, grey = true;
    std::optional<std::vector<std::uint32_t>> colours;
};

Analysis Analyse(const RgbaPicture& p) {
    Analysis a;
    const std::size_t count = static_cast<std::size_t>(p.width) * p.height;
    // Both flags can only turn false, so the scan stops as soon as neither can change any more.
    for (std::size_t i = 0; i < count && (a.opaque || a.grey); ++i) {
        const std::uint8_t* d = &p.rgba[i * 4];
        if (d[3] != 255) a.opaque = false;
        if (d[0] != d[1] || d[1] != d[2]) a.grey = false;
    }
    a.colours = FewColours(p);
    return a;
}

// The order of the tests decides. A translucent grey picture with 200 colours becomes a palette at
// one byte a pixel, not GreyAlpha at two; GreyAlpha is left for more than 256 grey and alpha
// pairs.
PngChoice Choose(const Analysis& a) {
    // Opaque grey is one byte a pixel without a palette to store; everything else with few colours
    // is cheapest as a palette.
    if (a.grey && a.opaque) return {PngLayout::Grey, 0};
    if (a.colours) return {PngLayout::Palette, static_cast<int>(a.colours->size())};
    if (a.grey) return {PngLayout::GreyAlpha, 0};
    if (a.opaque) return {PngLayout::Rgb, 0};
    return {PngLayout::Rgba, 0};
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes are already in memory. Passing no function instead would select libpng's default
// flush, which treats the pointer as a FILE.
void NoFlush(png_structp) {}

int BitDepthFor(int paletteSize) {
    if (paletteSize <= 2) return 1;
    if (paletteSize <= 4) return 2;
    if (paletteSize <= 16) return 4;
    return 8;
}

// Palette entries that are not opaque come first so the transparency chunk stays short.
std::vector<std::uint32_t> PaletteOrder(std::vector<std::uint32_t> colours) {
    // The transparency chunk lists alphas from entry 0 on, and entries beyond its end count as
    // opaque: 3 translucent colours among 200 need 3 bytes. The stable partition keeps the sorted
    // order within both groups.
    std::stable_partition(colours.begin(), colours.end(), [](std::uint32_t c) { return (c & 0xFF) != 0xFF; });
    return colours;
}

// The rows of the picture in the layout's pixel format.
std::vector<std::uint8_t> PackRows(const RgbaPicture& p, PngLayout layout, const std::vector<std::uint32_t>& palette,
                                   int bitDepth, std::size_t& rowBytes) {
    const std::size_t w = static_cast<std::size_t>(p.width);
    switch (layout) {
        // Rounds up to whole bytes: 5 pixels at 2 bits are 10 bits, so 2 bytes.
        case PngLayout::Palette: rowBytes = (w * bitDepth + 7) / 8; break;
        case PngLayout::Grey: rowBytes = w; break;
        case PngLayout::GreyAlpha: rowBytes = w * 2; break;
        case PngLayout::Rgb: rowBytes = w * 3; break;
        case PngLayout::Rgba: rowBytes = w * 4; break;
    }
    // The zero fill matters for palettes, whose indices are ORed into shared bytes.
    std::vector<std::uint8_t> rows(rowBytes * p.height, 0);
    for (int y = 0; y < p.height; ++y) {
        std::uint8_t* row = &rows[rowBytes * y];
        const std::uint8_t* src = &p.rgba[w * 4 * y];
        std::uint32_t lastColour = 0;
        int lastIndex = -1;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint8_t* s = src + x * 4;
            switch (layout) {
                case PngLayout::Palette: {
                    const std::uint32_t c =
                        (std::uint32_t(s[0]) << 24) | (std::uint32_t(s[1]) << 16) | (std::uint32_t(s[2]) << 8) | s[3];
                    if (lastIndex < 0 || c != lastColour) {
                        lastIndex = static_cast<int>(std::find(palette.begin(), palette.end(), c) - palette.begin());
                        lastColour = c;
                    }
                    const std::size_t bit = x * bitDepth;
                    // The leftmost pixel takes the highest bits, as PNG requires: at 2 bits, x = 1
                    // is shifted by 8 - 2 - 2 = 4, so index 3 sets 0x30.
                    row[bit / 8] |= static_cast<std::uint8_t>(lastIndex << (8 - bitDepth - bit % 8));
                    break;
                }
                case PngLayout::Grey: row[x] = s[0]; break;
                case PngLayout::GreyAlpha:
                    row[x * 2] = s[0];
                    row[x * 2 + 1] = s[3];
                    break;
                case PngLayout::Rgb: std::memcpy(row + x * 3, s, 3); break;
                case PngLayout::Rgba: std::memcpy(row + x * 4, s, 4); break;
            }
        }
    }
    return rows;
}

std::vector<std::uint8_t> Write(const RgbaPicture& p, PngLayout layout, const std::vector<std::uint32_t>& palette,
                                const std::vector<std::uint8_t>& rows, std::size_t rowBytes, int bitDepth, int level,
                                bool filterRows) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        if (png) png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports an error by jumping back here with a non-zero result; the structs are then
    // freed and the caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    switch (layout) {
        case PngLayout::Palette: colourType = PNG_COLOR_TYPE_PALETTE; break;
        case PngLayout::Grey: colourType = PNG_COLOR_TYPE_GRAY; break;
        case PngLayout::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA; break;
        case PngLayout::Rgb: colourType = PNG_COLOR_TYPE_RGB; break;
        case PngLayout::Rgba: break;
    }
    png_set_IHDR(png, info, p.width, p.height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> entries;
    std::vector<png_byte> alphas;
    if (layout == PngLayout::Palette) {
        for (const std::uint32_t c : palette) {
            entries.push_back(
                {static_cast<png_byte>(c >> 24), static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8)});
            // alphas[i] belongs to entries[i] only because PaletteOrder put the colours that are
            // not opaque first.
            if ((c & 0xFF) != 0xFF) alphas.push_back(static_cast<png_byte>(c & 0xFF));
        }
        png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
        if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filterRows ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_set_compression_level(png, level);
    // The encoder's own window sizing can shrink the window for small pictures; keep the largest.
    png_set_compression_window_bits(png, 15);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < p.height; ++y) png_write_row(png, const_cast<png_bytep>(&rows[rowBytes * y]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace

PngChoice ChoosePngLayout(const RgbaPicture& picture) { return Choose(Analyse(picture)); }

std::vector<std::uint8_t> EncodePng(const RgbaPicture& p, int level, bool filterRows) {
    // Later code indexes the pixels by width and height without checks, so a buffer of any other
    // size is turned away here. Empty output thus means bad input or a libpng failure.
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() != static_cast<std::size_t>(p.width) * p.height * 4) return {};
    const Analysis analysis = Analyse(p);
    const PngChoice choice = Choose(analysis);
    std::vector<std::uint32_t> palette;
    int bitDepth = 8;
    if (choice.layout == PngLayout::Palette) {
        palette = PaletteOrder(*analysis.colours);
        bitDepth = BitDepthFor(choice.paletteSize);
    }
    std::size_t rowBytes = 0;
    const std::vector<std::uint8_t> rows = PackRows(p, choice.layout, palette, bitDepth, rowBytes);
    return Write(p, choice.layout, palette, rows, rowBytes, bitDepth, level, filterRows);
}

}  // namespace Artgen
