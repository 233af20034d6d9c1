#include "engine/gfx/PictureHeader.h"

#include <array>
#include <cstring>

namespace Engine {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

std::optional<PictureHeader> Sized(std::uint32_t width, std::uint32_t height) {
    // What the decoder would refuse, or a texture could never hold, is no size either.
    constexpr std::uint32_t LARGEST = 1u << 15;
    if (width == 0 || height == 0 || width > LARGEST || height > LARGEST) return std::nullopt;
    return PictureHeader{static_cast<int>(width), static_cast<int>(height)};
}

// Signature, then the IHDR chunk: length, type, width, height.
std::optional<PictureHeader> ReadPng(std::span<const std::uint8_t> head) {
    static constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (head.size() < 24 || std::memcmp(head.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return Sized(BigEndian32(head.data() + 16), BigEndian32(head.data() + 20));
}

// Segments from the start-of-image marker on, each a marker and a length, up to the first frame
// header (SOF0..SOF15 but for the table markers C4, C8 and CC), which holds height then width.
std::optional<PictureHeader> ReadJpeg(std::span<const std::uint8_t> head) {
    if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (head[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = head[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a length: restart markers and the stand-alone TEM.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::size_t length = BigEndian16(head.data() + at + 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > head.size()) return std::nullopt;
            return Sized(BigEndian16(head.data() + at + 7), BigEndian16(head.data() + at + 5));
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data before any frame header
        at += 2 + length;
    }
    return std::nullopt;
}

std::uint32_t LittleEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// "RIFF", size, "WEBP", then the first chunk: a lossless bitstream (VP8L: 14 bits each of width - 1
// and height - 1 after its signature byte), a lossy key frame (VP8: 14 bits each after the frame
// tag and start code) or the extended header (VP8X: 24 bits each of the canvas size - 1).
std::optional<PictureHeader> ReadWebp(std::span<const std::uint8_t> head) {
    if (head.size() < 30 || std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WEBP", 4) != 0)
        return std::nullopt;
    const std::uint8_t* chunk = head.data() + 12;
    const std::uint8_t* data = head.data() + 20;
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        if (data[0] != 0x2f) return std::nullopt;
        const std::uint32_t bits = LittleEndian(data + 1, 4);
        return Sized((bits & 0x3fff) + 1, ((bits >> 14) & 0x3fff) + 1);
    }
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        if (data[3] != 0x9d || data[4] != 0x01 || data[5] != 0x2a) return std::nullopt;
        return Sized(LittleEndian(data + 6, 2) & 0x3fff, LittleEndian(data + 8, 2) & 0x3fff);
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0) return Sized(LittleEndian(data + 4, 3) + 1, LittleEndian(data + 7, 3) + 1);
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(std::span<const std::uint8_t> head) {
    if (auto webp = ReadWebp(head)) return webp;
    if (auto png = ReadPng(head)) return png;
    return ReadJpeg(head);
}

}  // namespace Engine
