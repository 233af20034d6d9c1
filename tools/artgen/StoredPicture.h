#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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
// efforts 3 to 5 store it in 14.6-14.5 MB and decode it in 0.30 of PNG's time; effort 2 takes 16.0 MB
// and decodes a little quicker (0.25); effort 7 saves 3 % more for a little more encoding time, and
// effort 9 (12.5 MB) takes twenty-five times as long to encode.
constexpr int WEBP_EFFORT = 5;

// PNG is tried as well only for pictures up to this many pixels: it came out smaller only for small
// icons (at most 260 x 260 px), and encoding every large picture both ways doubled artgen's time.
constexpr std::int64_t PNG_TRIAL_PIXELS = 512 * 512;

// The picture in whichever exact format is smaller: lossless WebP, which packs our flat art tighter and
// also decodes several times faster than PNG, or PNG in its smallest layout, which still wins for some
// small pictures. `pngOnly` for pictures that programs other than the game read (the desktop's icon).
StoredPicture EncodeForStore(const RgbaPicture& picture, bool pngOnly = false);

// The file name a picture named `path` (with its ".png") is stored under in `format`.
std::string StoredName(const std::string& path, StoredFormat format);

// A stored picture (PNG or WebP, by content) read back as straight RGBA, for artgen's own previews;
// nothing when the file is missing or is neither.
std::optional<RgbaPicture> ReadStoredPicture(const std::filesystem::path& file);

// A checksum of the pixels and their size, for checking that what the game decodes is what was drawn.
// Not meant to withstand anyone forging a picture; any changed pixel changes it.
std::uint64_t PixelDigest(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace Artgen
