/*
 * Turns RGBA pixels into the bytes of a stored picture and back, and hashes them. EncodeForStore
 * chooses the format, which StoredName then needs to settle the file's extension.
 * ReadStoredPicture goes by the content alone, so a file's name plays no part in decoding. The
 * functions share no state.
 */
#include "tools/artgen/StoredPicture.h"

#include <png.h>
#include <webp/decode.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/artgen/WebpEncoder.h"

namespace Artgen {

StoredPicture EncodeForStore(const RgbaPicture& picture, bool pngOnly) {
    if (pngOnly) return {EncodePng(picture), StoredFormat::Png};
    StoredPicture stored{EncodeLosslessWebp(picture, WEBP_EFFORT), StoredFormat::Webp};
    const bool small = static_cast<std::int64_t>(picture.width) * picture.height <= PNG_TRIAL_PIXELS;
    // A failed WebP gets a PNG at any size. On equal sizes WebP stays, and if both encoders fail
    // the bytes stay empty with the format still Webp.
    if (small || stored.bytes.empty())
        if (std::vector<std::uint8_t> png = EncodePng(picture);
            !png.empty() && (stored.bytes.empty() || png.size() < stored.bytes.size()))
            stored = {std::move(png), StoredFormat::Png};
    return stored;
}

std::string StoredName(const std::string& path, StoredFormat format) {
    if (format == StoredFormat::Png) return path;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot counts only after the last slash: "a.b/c" becomes "a.b/c.webp", not "a.webp".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".webp";
}

std::optional<RgbaPicture> ReadStoredPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RgbaPicture p;
    // The WebP header check doubles as the format test; whatever fails it is tried as PNG.
    if (WebPGetInfo(bytes.data(), bytes.size(), &p.width, &p.height)) {
        p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
        if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), p.rgba.data(), p.rgba.size(), p.width * 4)) return std::nullopt;
        return p;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return std::nullopt;
    return p;
}

std::uint64_t PixelDigest(int width, int height, std::span<const std::uint8_t> rgba) {
    // FNV-1a's constants over 64-bit words rather than bytes, so that hashing the whole content stays
    // quick; the shift carries each word's high bits down into what the next multiply spreads.
    constexpr std::uint64_t PRIME = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&](std::uint64_t word) {
        hash ^= word;
        hash *= PRIME;
        hash ^= hash >> 29;
    };
    // Width fills the high half and height the low, so 2 x 8 and 8 x 2 pictures with equal bytes
    // start differently.
    mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(width)) << 32 | static_cast<std::uint32_t>(height));
    std::size_t i = 0;
    for (; i + 8 <= rgba.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, rgba.data() + i, 8);
        mix(word);
    }
    // Starting from the count of leftover bytes keeps leading zeros significant: four zero bytes
    // give 4 << 32, none gives 0.
    std::uint64_t tail = rgba.size() - i;
    for (; i < rgba.size(); ++i) tail = tail << 8 | rgba[i];
    mix(tail);
    return hash;
}

}  // namespace Artgen
