#pragma once
#include <cstdint>
#include <vector>

#include "tools/artgen/PngEncoder.h"

namespace Artgen {

// The picture as lossless WebP bytes, or empty when libwebp refuses. `effort` is libwebp's lossless
// preset, 0 (quickest) to 9 (smallest). The colour under fully transparent pixels is kept as drawn
// (it is always zero here), so the decoded picture is the drawn one to the byte.
std::vector<std::uint8_t> EncodeLosslessWebp(const RgbaPicture& picture, int effort);

}  // namespace Artgen
