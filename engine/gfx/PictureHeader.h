#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Engine {

// A picture's size read from the start of its file, without decoding it: the layout, sprites and
// hit areas need the size at once, while the pixels are decoded on a worker and arrive later.
struct PictureHeader {
    int width = 0;
    int height = 0;

    // How much of a file the header is looked for in. A WebP's or PNG's size is in its first 30
    // bytes; a JPEG's frame header follows whatever tables and metadata the encoder put first.
    static constexpr std::size_t HEAD_BYTES = 16 * 1024;

    // WebP, PNG or JPEG; nothing when the bytes are none of these, or are cut off before the size.
    static std::optional<PictureHeader> Read(std::span<const std::uint8_t> head);
};

}  // namespace Engine
