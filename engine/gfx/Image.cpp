/*
 * Turns stored pictures into 8-bit RGBA pixels, rows packed without padding, and back into PNG or
 * JPEG. Loading from a file and decoding from memory meet in DecodeBytes, which picks libwebp or
 * SDL_image. Encoding wraps the pixels in an SDL surface without copying them and lets SDL_image
 * write into a byte vector; only a finished encoding goes on to disk. Failures come back as an
 * empty optional or false, with the reason logged or put in the caller's string. Cropping and
 * resizing build new images and leave the source as it was.
 */
#include "engine/gfx/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace Engine {

namespace {

// SDL_RWops that appends everything written to a byte vector (SDL has no growing memory stream).
Sint64 VecSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 VecSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // The stream keeps two things in its hidden slots: data1 points to the vector, and data2 is
    // used as the position itself, not as a pointer to one.
    auto* v = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    auto pos = reinterpret_cast<Sint64*>(&rw->hidden.unknown.data2);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? *pos : static_cast<Sint64>(v->size());
    // A refused seek leaves the position where it was. Seeking past the end is accepted and grows
    // nothing yet; the next write does that.
    if (base + offset < 0) return -1;
    *pos = base + offset;
    return *pos;
}
// The stream is for writing only, so each read reports zero objects.
size_t VecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Writes at the position, which need not be the end: with 100 bytes held and the position at 90,
// writing 20 replaces the last 10 and grows the vector to 110. After a seek past the end, resize
// fills the gap with zeros.
size_t VecWrite(SDL_RWops* rw, const void* src, size_t size, size_t count) {
    auto* v = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    auto pos = reinterpret_cast<Sint64*>(&rw->hidden.unknown.data2);
    const size_t bytes = size * count;
    const size_t end = static_cast<size_t>(*pos) + bytes;
    if (v->size() < end) v->resize(end);
    std::memcpy(v->data() + *pos, src, bytes);
    *pos = static_cast<Sint64>(end);
    // SDL counts written objects here, not bytes.
    return count;
}
// Frees only the stream. The vector belongs to the caller and keeps its bytes.
int VecClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The stream points to the vector object, not to its storage, so the storage may move as it grows;
// the vector itself has to outlive the stream.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    static_assert(sizeof(void*) >= sizeof(Sint64), "the write position lives in a pointer-sized slot");
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = VecSize;
    rw->seek = VecSeek;
    rw->read = VecRead;
    rw->write = VecWrite;
    rw->close = VecClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    // The null slot reads back as position 0.
    rw->hidden.unknown.data2 = nullptr;
    return rw;
}

// Logged as an error, or handed to the caller who will say it in its own words.
void Fail(std::string* error, const std::string& message) {
    if (error)
        *error = message;
    else
        Log::Error(message);
}

// Takes ownership of `loaded` and frees it whether or not the conversion works. Null is accepted,
// so a decoder's result can be passed in unchecked and its failure is reported here.
std::optional<Image> FromSurface(SDL_Surface* loaded, std::string_view name, std::string* error = nullptr) {
    if (!loaded) {
        Fail(error, "Image: cannot decode '" + std::string(name) + "': " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which is how
    // GetPixel and SetPixel index them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Fail(error, "Image: cannot convert '" + std::string(name) + "' to RGBA: " + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may be larger than width * 4 while the image has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

// A surface viewing the image's pixels (no copy); valid while the image is.
SDL_Surface* View(const Image& image) {
    // SDL asks for a writable pointer, but the encoders here only read through it. Freeing the
    // surface leaves the pixels alone, since SDL did not allocate them.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(), image.height(),
                                              32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        Log::Error("Image: cannot open '" + path + "' for writing");
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed here, not by the destructor: a full disk often shows only when the last bytes go out.
    file.close();
    // Stream errors stick, so this one test covers both the write and the close.
    if (!file) {
        Log::Error("Image: writing '" + path + "' failed");
        // A picture cut short is no picture: nothing is left that looks like one.
        std::error_code ignored;
        // The error_code form does not throw on a filesystem error; the result is false whether or
        // not the removal works.
        std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}

// A WebP file opens with "RIFF", four bytes of size, then "WEBP", hence the 12 bytes. The length
// is tested first so that the comparisons stay inside the span.
bool IsWebp(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WEBP", 4) == 0;
}

const char* WebpProblem(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
        case VP8_STATUS_UNSUPPORTED_FEATURE: return "a WebP feature this game does not read";
        case VP8_STATUS_NOT_ENOUGH_DATA: return "the WebP data is cut short";
        default: return "the WebP data is damaged";
    }
}

// A header can claim up to 16383 px a side, a gigabyte of pixels from a few bytes; no picture of ours
// comes near this, and no texture could hold more.
constexpr std::int64_t MAX_WEBP_PIXELS = std::int64_t{8192} * 8192;

// Most of the stored pictures are lossless WebP, decoded by libwebp straight into the image's own
// pixels: no surface and no format conversion between, which is a third of SDL_image's time for them.
std::optional<Image> DecodeWebp(std::span<const std::uint8_t> bytes, std::string_view name, std::string* error) {
    const auto fail = [&](const std::string& why) {
        Fail(error, "Image: cannot decode '" + std::string(name) + "': " + why);
        return std::nullopt;
    };
    // Only the header is read here, so an animation or an excessive size is turned down before any
    // pixels are allocated.
    WebPBitstreamFeatures features;
    if (const VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &features); status != VP8_STATUS_OK)
        return fail(WebpProblem(status));
    if (features.has_animation) return fail("an animated WebP picture, which this game does not read");
    // Widened to 64 bits before multiplying, so the product cannot overflow. 8192 x 8192 is still
    // accepted; 8193 x 8192 is not.
    if (std::int64_t{features.width} * features.height > MAX_WEBP_PIXELS)
        return fail(std::to_string(features.width) + " x " + std::to_string(features.height) + " pixels is too large");
    Image image(features.width, features.height);
    // libwebp gets the buffer's size and its row stride, and answers failure with a null pointer
    // and no status, so the general "damaged" text is used.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), image.data(), image.sizeBytes(), image.width() * 4))
        return fail(WebpProblem(VP8_STATUS_BITSTREAM_ERROR));
    return image;
}

// WebP by libwebp, everything else (PNG, JPEG) by SDL_image; a named type is read as that type only.
std::optional<Image> DecodeBytes(std::span<const std::uint8_t> bytes, std::string_view name, const char* expectedType,
                                 std::string* error) {
    // A caller that names a type skips this check and goes to SDL_image whatever the bytes are.
    if (!expectedType && IsWebp(bytes)) return DecodeWebp(bytes, name, error);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close the stream, on failure too.
    SDL_Surface* surface = expectedType ? IMG_LoadTyped_RW(rw, 1, expectedType) : IMG_Load_RW(rw, 1);
    return FromSurface(surface, name, error);
}

std::optional<Image> LoadFile(const std::string& path, const char* expectedType, std::string* error = nullptr) {
    std::vector<std::uint8_t> bytes;
    // The read is bounded by PICTURE_LIMIT, and its own error text is passed on.
    if (const FileRead::Result read = FileRead::Bytes(path, FileRead::PICTURE_LIMIT, bytes); !read.Ok()) {
        Fail(error, "Image: " + read.error);
        return std::nullopt;
    }
    return DecodeBytes(bytes, path, expectedType, error);
}

}  // namespace

// Clamped before scaling, then rounded to nearest: 0.5 gives 127.5 and so 128, while 1.2 gives 255
// and -0.1 gives 0.
Rgba8 Rgba8::FromColor(Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Negative sides count as 0 and give an image without pixels. The byte count is computed in
// size_t, since width * height * 4 can exceed an int.
Image::Image(int width, int height, Rgba8 fill) : w(std::max(0, width)), h(std::max(0, height)) {
    pixels.resize(static_cast<std::size_t>(w) * h * 4);
    if (fill != Rgba8{}) Fill(fill);
}

std::optional<Image> Image::Load(const std::string& path) { return LoadFile(path, nullptr); }
// `error` is written only on failure; after a success it still holds what it held before.
std::optional<Image> Image::Load(const std::string& path, std::string& error) { return LoadFile(path, nullptr, &error); }
std::optional<Image> Image::LoadPng(const std::string& path) { return LoadFile(path, "PNG"); }
std::optional<Image> Image::LoadJpg(const std::string& path) { return LoadFile(path, "JPG"); }

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (bytes.empty()) {
        Log::Error("Image: cannot decode '" + std::string(name) + "': no bytes");
        return std::nullopt;
    }
    return DecodeBytes(bytes, name, nullptr, nullptr);
}

// `out` is cleared at the start and again on failure, so the caller finds a whole PNG or nothing.
bool Image::EncodePng(std::vector<std::uint8_t>& out) const {
    out.clear();
    if (empty()) {
        Log::Error("Image: cannot encode an empty image as PNG");
        return false;
    }
    SDL_Surface* surface = View(*this);
    SDL_RWops* rw = VectorWriter(out);
    int rc = -1;
    // IMG_SavePNG_RW closes the stream itself because of the 1. When the surface could not be
    // made, the stream has to be closed by hand, or it would leak.
    if (surface && rw)
        rc = IMG_SavePNG_RW(surface, rw, 1);
    else if (rw)
        SDL_RWclose(rw);
    if (surface) SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error(std::string("Image: PNG encoding failed: ") + IMG_GetError());
        out.clear();
        return false;
    }
    return true;
}

bool Image::EncodeJpg(std::vector<std::uint8_t>& out, int quality) const {
    out.clear();
    if (empty()) {
        Log::Error("Image: cannot encode an empty image as JPEG");
        return false;
    }
    // JPEG keeps no alpha; hand the encoder plain RGB so no library guesses what to do with it.
    SDL_Surface* rgba = View(*this);
    // The conversion makes its own copy, so the view can go at once. Alpha is dropped, not
    // blended: a fully transparent red pixel is encoded as plain red.
    SDL_Surface* rgb = rgba ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (rgba) SDL_FreeSurface(rgba);
    SDL_RWops* rw = rgb ? VectorWriter(out) : nullptr;
    // Each step needs the one before, and a missing stream leaves -1, so one check below handles
    // every failure. Quality 0 is taken as 1, and 250 as 100.
    const int rc = rw ? IMG_SaveJPG_RW(rgb, rw, 1, std::clamp(quality, 1, 100)) : -1;
    if (rgb) SDL_FreeSurface(rgb);
    if (rc != 0) {
        Log::Error(std::string("Image: JPEG encoding failed: ") + IMG_GetError());
        out.clear();
        return false;
    }
    return true;
}

bool Image::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    // The file is opened only after encoding has succeeded, so a failed encoding leaves an
    // existing file untouched.
    return EncodePng(bytes) && WriteFile(path, bytes);
}

bool Image::SaveJpg(const std::string& path, int quality) const {
    std::vector<std::uint8_t> bytes;
    return EncodeJpg(bytes, quality) && WriteFile(path, bytes);
}

Rgba8 Image::GetPixel(int x, int y) const {
    // Outside the image reads give a default Rgba8 and, in SetPixel, writes do nothing, so callers
    // may run over the edges.
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

void Image::Fill(Rgba8 value) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = value.r;
        pixels[i + 1] = value.g;
        pixels[i + 2] = value.b;
        pixels[i + 3] = value.a;
    }
}

// Compares each byte with the same channel of the first pixel, alpha included, not with its
// neighbour. With tolerance 2, reds of 100, 98 and 102 pass although the last two differ by 4. An
// empty image counts as one colour.
bool Image::IsSingleColor(int tolerance) const {
    if (pixels.empty()) return true;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (std::abs(static_cast<int>(pixels[i]) - static_cast<int>(pixels[i % 4])) > tolerance) return false;
    return true;
}

// A plain mean per channel: colours are not weighted by alpha, so transparent pixels count in
// full. Reds of 255 and 0 give 255 / (2 * 255) = 0.5.
Color Image::Average() const {
    if (pixels.empty()) return Color::Clear();
    double sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < pixels.size(); ++i) sum[i % 4] += pixels[i];
    const double n = static_cast<double>(pixels.size() / 4) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n),
            static_cast<float>(sum[3] / n)};
}

Image Image::Cropped(int x, int y, int cw, int ch) const {
    // The rectangle is cut to the image, so the result can be smaller than asked: x = -10 and cw =
    // 30 on a width of 100 keep columns 0 to 19. Clamping the far edge from x0 upward turns a
    // negative size into 0.
    const int x0 = std::clamp(x, 0, w), y0 = std::clamp(y, 0, h);
    const int x1 = std::clamp(x + cw, x0, w), y1 = std::clamp(y + ch, y0, h);
    Image out(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::memcpy(out.data() + static_cast<std::size_t>(row - y0) * out.w * 4,
                    pixels.data() + (static_cast<std::size_t>(row) * w + x0) * 4, static_cast<std::size_t>(out.w) * 4);
    return out;
}

namespace {

// One axis of a resampling: for each output index, the source indices and their weights.
struct Tap {
    int index;
    float weight;
};

// Both lengths must be positive, which Resized checks first. The weights for one output index add
// up to 1 apart from rounding, so a flat colour stays as it is.
std::vector<std::vector<Tap>> Taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
    const float scale = static_cast<float>(from) / static_cast<float>(to);
    for (int o = 0; o < to; ++o) {
        auto& list = taps[static_cast<std::size_t>(o)];
        // An unchanged length also comes this way: each output pixel gets one source pixel with
        // weight 1.
        if (scale >= 1.0f) {
            // Area average: the output pixel covers [o*scale, (o+1)*scale) of the source.
            const float a = o * scale, b = (o + 1) * scale;
            // From 5 to 2 the scale is 2.5: output 0 takes pixels 0, 1 and 2 with weights 0.4, 0.4
            // and 0.2, and output 1 takes 2, 3 and 4 with 0.2, 0.4 and 0.4.
            for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
                const float wgt = std::min(b, i + 1.0f) - std::max(a, static_cast<float>(i));
                // Float rounding can push the end slightly past a pixel edge: the threshold drops
                // such slivers, and the min keeps the index inside the source.
                if (wgt > 1e-6f) list.push_back({std::min(i, from - 1), wgt / scale});
            }
        } else {
            // Bilinear between the two nearest source centres.
            const float c = (o + 0.5f) * scale - 0.5f;
            // Floor, not a cast, since the centre can be negative. From 2 to 4, output 0 has
            // centre -0.25: i0 is -1 and f is 0.75, and both indices clamp to 0, which repeats the
            // edge pixel. Output 1 has centre 0.25 and mixes pixels 0 and 1 as 0.75 to 0.25.
            const int i0 = static_cast<int>(std::floor(c));
            const float f = c - i0;
            list.push_back({std::clamp(i0, 0, from - 1), 1 - f});
            list.push_back({std::clamp(i0 + 1, 0, from - 1), f});
        }
    }
    return taps;
}

}  // namespace

Image Image::Resized(int newWidth, int newHeight) const {
    // Without pixels to read or to make there is nothing to sample; this also keeps Taps from
    // dividing by zero.
    if (newWidth <= 0 || newHeight <= 0 || empty()) return Image(std::max(0, newWidth), std::max(0, newHeight));
    // The taps depend on one axis alone, so they are worked out once and used for each row or
    // column.
    const auto xTaps = Taps(w, newWidth);
    const auto yTaps = Taps(h, newHeight);
    // Premultiplied floats, horizontal pass then vertical pass.
    std::vector<float> rowPass(static_cast<std::size_t>(newWidth) * h * 4);
    // Each source row is narrowed or widened first; the vertical pass then mixes these rows of the
    // new width.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * w * 4;
        float* dst = rowPass.data() + static_cast<std::size_t>(y) * newWidth * 4;
        for (int x = 0; x < newWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : xTaps[static_cast<std::size_t>(x)]) {
                const std::uint8_t* p = src + static_cast<std::size_t>(t.index) * 4;
                // Colour counts by its alpha, so hidden colours do not bleed into edges. Opaque
                // red and fully transparent green at half weight each give red 255 * 127.5 and
                // alpha 127.5, which ends as pure red at alpha 128.
                const float a = p[3] * t.weight;
                acc[0] += p[0] * a;
                acc[1] += p[1] * a;
                acc[2] += p[2] * a;
                acc[3] += a;
            }
            std::copy(acc, acc + 4, dst + static_cast<std::size_t>(x) * 4);
        }
    }
    Image out(newWidth, newHeight);
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : yTaps[static_cast<std::size_t>(y)]) {
                const float* p = rowPass.data() + (static_cast<std::size_t>(t.index) * newWidth + x) * 4;
                // Plain weights suffice here, as the first pass has already multiplied the colours
                // by alpha.
                for (int k = 0; k < 4; ++k) acc[k] += p[k] * t.weight;
            }
            const float alpha = acc[3];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
            Rgba8 px{};
            // Dividing by alpha turns the sums back into straight colour. Where almost no alpha
            // was gathered the division would mean nothing, and the pixel keeps its default value.
            if (alpha > 1e-3f) px = {byte(acc[0] / alpha), byte(acc[1] / alpha), byte(acc[2] / alpha), byte(alpha)};
            out.SetPixel(x, y, px);
        }
    }
    return out;
}

}  // namespace Engine
