#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// One pixel as stored: 8 bits per channel, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 FromColor(Color c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

// Pixels on the CPU: RGBA8, rows from the top of the picture down, no padding. WebP is decoded by
// libwebp, PNG and JPEG (and all encoding) go through SDL2_image; a failure returns nothing (or false)
// and logs one line naming the file.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    static std::optional<Image> Load(const std::string& path);  // WebP, PNG or JPEG, by content
    // As Load, but a failure is not logged: `error` says why, for a caller to whom a missing or
    // broken file is an expected case it reports in its own words.
    static std::optional<Image> Load(const std::string& path, std::string& error);
    static std::optional<Image> LoadPng(const std::string& path);
    static std::optional<Image> LoadJpg(const std::string& path);
    // `name` only labels the error line (the file or asset the bytes came from).
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string_view name = "bytes");

    bool EncodePng(std::vector<std::uint8_t>& out) const;
    // quality 1..100; JPEG has no alpha, so transparent pixels come out as their colour.
    bool EncodeJpg(std::vector<std::uint8_t>& out, int quality) const;
    bool SavePng(const std::string& path) const;
    bool SaveJpg(const std::string& path, int quality) const;

    // A resampled copy: area averaging when shrinking (every source pixel counts, so thumbnails stay
    // smooth), bilinear when enlarging. Colour is weighted by alpha so transparent edges keep no fringe.
    Image Resized(int newWidth, int newHeight) const;
    // Sub-picture (top-left origin), clamped to the image.
    Image Cropped(int x, int y, int w, int h) const;

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w <= 0 || h <= 0; }
    std::uint8_t* data() { return pixels.data(); }
    const std::uint8_t* data() const { return pixels.data(); }
    std::size_t sizeBytes() const { return pixels.size(); }

    // Top-left origin. Out-of-range reads give a transparent pixel; writes are ignored.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);

    // Every pixel within `tolerance` (per channel) of the first one.
    bool IsSingleColor(int tolerance = 0) const;
    // Mean of every channel, 0..1 (tests and thumbnails checks).
    Color Average() const;

private:
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace Engine
