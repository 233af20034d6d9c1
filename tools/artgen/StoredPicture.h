#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/PngEncoder.h"

namespace Artgen {

enum class StoredFormat { Png, Webp };

struct StoredPicture {
    std::vector<std::uint8_t> bytes;  // empty when the picture could not be encoded
    StoredFormat format = StoredFormat::Png;
};

// How hard lossless WebP is squeezed. Measured over the whole content (bench/picture_codec_bench):
// effort 5 stores it in 14.5 MB and decodes it a little slower than effort 2 (16.0 MB); effort 7 saves
// under 1 % more for a third more encoding time, effort 9 takes twenty times as long.
constexpr int WEBP_EFFORT = 5;

// The picture in whichever exact format is smaller: lossless WebP, which packs our flat art tighter and
// also decodes several times faster than PNG, or PNG in its smallest layout, which still wins for some
// small pictures of a few colours. `pngOnly` for pictures that programs other than the game read (the
// desktop's icon).
StoredPicture EncodeForStore(const RgbaPicture& picture, bool pngOnly = false);

// The file name a picture named `path` (with its ".png") is stored under in `format`.
std::string StoredName(const std::string& path, StoredFormat format);

// A checksum of the pixels and their size, for checking that what the game decodes is what was drawn.
// Not meant to withstand anyone forging a picture; any changed pixel changes it.
std::uint64_t PixelDigest(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace Artgen
