// Size and decode time of the whole picture store, format against format. Every picture of the built
// stores (both roots, each stored file once) is read into memory and decoded to RGBA by the game's
// decoder (Engine::Image::Decode); then the same pixels are stored in other ways and decoded again:
//   - a store of PNG files (artgen before WebP) through other decoders (libspng, libpng's simplified
//     reader), and, with it, mixes of WebP where it saves enough and PNG elsewhere,
//   - PNG written again with other zlib levels and with libpng's per-row filters,
//   - lossless WebP at several efforts, decoded by libwebp, through SDL_image and by the game.
// Every variant is checked to give the reference pixels exactly before it is timed. Decoding runs on
// one thread; each figure is the median of several passes over the whole store.
//
//   picture_codec_bench [CONTENT_DIR] [--passes N] [--jobs N] [--webp-efforts 0,3,6]
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <spng.h>
#include <webp/decode.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/Image.h"
#include "tools/artgen/PngEncoder.h"
#include "tools/artgen/WebpEncoder.h"

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string name;
    std::vector<std::uint8_t> stored;
    Artgen::RgbaPicture pixels;
};

using Bytes = std::vector<std::uint8_t>;
// Decodes into `out` (width * height * 4 bytes, already sized); false on failure.
using Decoder = std::function<bool(const Bytes& in, std::vector<std::uint8_t>& out)>;

bool DecodeGame(const Bytes& in, std::vector<std::uint8_t>& out) {
    const auto image = Engine::Image::Decode(in, "bench");
    if (!image || image->sizeBytes() != out.size()) return false;
    std::memcpy(out.data(), image->data(), out.size());
    return true;
}

// SDL_image as the game used it for every picture: a surface, converted to RGBA, copied out.
bool DecodeSdlImage(const Bytes& in, std::vector<std::uint8_t>& out) {
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(in.data(), static_cast<int>(in.size())), 1);
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) return false;
    const bool ok = static_cast<std::size_t>(rgba->w) * rgba->h * 4 == out.size();
    for (int y = 0; ok && y < rgba->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return ok;
}

bool DecodeSpng(const Bytes& in, std::vector<std::uint8_t>& out, bool checks) {
    spng_ctx* ctx = spng_ctx_new(checks ? 0 : SPNG_CTX_IGNORE_ADLER32);
    if (!ctx) return false;
    if (!checks) spng_set_crc_action(ctx, SPNG_CRC_USE, SPNG_CRC_USE);
    std::size_t size = 0;
    const bool ok = spng_set_png_buffer(ctx, in.data(), in.size()) == 0 &&
                    spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0 && size == out.size() &&
                    spng_decode_image(ctx, out.data(), out.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0;
    spng_ctx_free(ctx);
    return ok;
}

bool DecodeLibpng(const Bytes& in, std::vector<std::uint8_t>& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, in.data(), in.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    if (PNG_IMAGE_SIZE(image) != out.size()) {
        png_image_free(&image);
        return false;
    }
    return png_image_finish_read(&image, nullptr, out.data(), 0, nullptr) != 0;
}

bool DecodeWebp(const Bytes& in, std::vector<std::uint8_t>& out) {
    int w = 0, h = 0;
    if (!WebPGetInfo(in.data(), in.size(), &w, &h) || static_cast<std::size_t>(w) * h * 4 != out.size()) return false;
    return WebPDecodeRGBAInto(in.data(), in.size(), out.data(), out.size(), w * 4) != nullptr;
}

struct Variant {
    std::string label;
    std::vector<Bytes> files;  // one per picture, in the pictures' order
    Decoder decode;
};

struct Row {
    std::string label;
    std::size_t bytes = 0;
    double medianMs = 0;
    bool exact = false;
    std::vector<double> perPictureMs;  // median per picture, for the mixes
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Row Measure(const Variant& v, const std::vector<Picture>& pictures, int passes) {
    Row row;
    row.label = v.label;
    row.exact = true;
    std::vector<std::vector<std::uint8_t>> scratch(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        row.bytes += v.files[i].size();
        scratch[i].assign(pictures[i].pixels.rgba.size(), 0);
        if (!v.decode(v.files[i], scratch[i]) || scratch[i] != pictures[i].pixels.rgba) {
            std::fprintf(stderr, "%s: %s does not decode to the reference pixels\n", v.label.c_str(),
                         pictures[i].name.c_str());
            row.exact = false;
        }
    }
    std::vector<double> totals;
    std::vector<std::vector<double>> each(pictures.size());
    for (int pass = 0; pass < passes; ++pass) {
        double total = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // A fresh buffer each time, as the game allocates one per picture.
            std::vector<std::uint8_t> out(pictures[i].pixels.rgba.size());
            const auto start = std::chrono::steady_clock::now();
            v.decode(v.files[i], out);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            each[i].push_back(ms);
            total += ms;
        }
        totals.push_back(total);
    }
    row.medianMs = Median(totals);
    for (auto& times : each) row.perPictureMs.push_back(Median(times));
    return row;
}

std::vector<Bytes> EncodeAll(const std::vector<Picture>& pictures, unsigned jobs,
                             const std::function<Bytes(const Artgen::RgbaPicture&)>& encode) {
    std::vector<Bytes> files(pictures.size());
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < pictures.size(); i = next++) files[i] = encode(pictures[i].pixels);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < jobs; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    return files;
}

void Print(const Row& r, const Row& base) {
    std::printf("| %-44s | %12zu | %6.2f | %10.1f | %5.2f | %s |\n", r.label.c_str(), r.bytes,
                r.bytes / 1e6, r.medianMs, r.medianMs / base.medianMs, r.exact ? "yes" : "NO");
}

// Mixes: each picture stored as WebP (libwebp) only where that saves at least a share of its PNG bytes,
// else as the stored PNG read by libspng; times are the sums of the per-picture medians.
void PrintMixes(const std::vector<Variant>& variants, const std::vector<Row>& rows, const std::vector<Bytes>& stored,
                std::size_t firstWebp) {
    std::printf("\nMixes: WebP where it saves at least the given share, else the stored PNG through libspng\n");
    std::printf("| %-44s | %12s | %6s | %10s | %5s | %s |\n", "mix", "bytes", "MB", "decode ms", "ratio", "webp");
    std::printf("|---|---|---|---|---|---|\n");
    const Row& spngRow = rows[1];
    for (std::size_t w = firstWebp; w < variants.size(); w += 3)
        for (const double share : {0.0, 0.1, 0.2, 0.3}) {
            Row mix;
            mix.label = variants[w].label + ", saving >= " + std::to_string(static_cast<int>(share * 100)) + " %";
            int count = 0;
            for (std::size_t i = 0; i < stored.size(); ++i) {
                const bool webp = variants[w].files[i].size() <= (1.0 - share) * stored[i].size();
                count += webp;
                mix.bytes += webp ? variants[w].files[i].size() : stored[i].size();
                mix.medianMs += webp ? rows[w].perPictureMs[i] : spngRow.perPictureMs[i];
            }
            std::printf("| %-44s | %12zu | %6.2f | %10.1f | %5.2f | %d |\n", mix.label.c_str(), mix.bytes,
                        mix.bytes / 1e6, mix.medianMs, mix.medianMs / rows.front().medianMs, count);
        }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path content = PINAVELI_CONTENT_DIR;
    int passes = 5;
    unsigned jobs = 4;
    std::vector<int> efforts = {0, 3, 6, 9};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--passes" && i + 1 < argc)
            passes = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--jobs" && i + 1 < argc)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (arg == "--webp-efforts" && i + 1 < argc) {
            efforts.clear();
            for (std::string list = argv[++i]; !list.empty();) {
                const auto comma = list.find(',');
                efforts.push_back(std::atoi(list.substr(0, comma).c_str()));
                list = comma == std::string::npos ? "" : list.substr(comma + 1);
            }
        } else
            content = arg;
    }

    std::vector<Picture> pictures;
    for (const char* store : {"Resources", "StreamingAssets"}) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(content / store))
            if (entry.is_regular_file() && (entry.path().extension() == ".png" || entry.path().extension() == ".webp"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            Picture p;
            p.name = fs::relative(file, content).string();
            p.stored.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const auto image = Engine::Image::Decode(p.stored, p.name);
            if (!image) return 1;
            p.pixels.width = image->width();
            p.pixels.height = image->height();
            p.pixels.rgba.assign(image->data(), image->data() + image->sizeBytes());
            pictures.push_back(std::move(p));
        }
    }
    std::size_t pixelBytes = 0;
    for (const Picture& p : pictures) pixelBytes += p.pixels.rgba.size();
    std::printf("%zu pictures in %s, %.1f MB as RGBA; %d passes\n\n", pictures.size(), content.string().c_str(),
                pixelBytes / 1e6, passes);

    std::vector<Bytes> stored;
    for (const Picture& p : pictures) stored.push_back(p.stored);
    // The game's own decoder first: the yardstick of every ratio. On a store of PNG files (artgen
    // before WebP) that is SDL_image's path; the PNG decoders are compared on such a store only.
    const bool allPng = std::all_of(pictures.begin(), pictures.end(),
                                    [](const Picture& p) { return p.stored.size() > 4 && p.stored[1] == 'P'; });
    std::vector<Variant> variants = {{"stored files, Image::Decode (the game)", stored, DecodeGame}};
    if (allPng) {
        variants.push_back(
            {"stored files, libspng", stored, [](const Bytes& in, auto& out) { return DecodeSpng(in, out, true); }});
        variants.push_back({"stored files, libspng without checksums", stored,
                            [](const Bytes& in, auto& out) { return DecodeSpng(in, out, false); }});
        variants.push_back({"stored files, libpng simplified reader", stored, DecodeLibpng});
    }
    auto spng = [](const Bytes& in, auto& out) { return DecodeSpng(in, out, true); };
    std::fprintf(stderr, "encoding PNG variants...\n");
    variants.push_back({"PNG zlib 6, no filter, libspng",
                        EncodeAll(pictures, jobs, [](const auto& p) { return Artgen::EncodePng(p, 6); }), spng});
    variants.push_back({"PNG zlib 9, no filter, libspng",
                        EncodeAll(pictures, jobs, [](const auto& p) { return Artgen::EncodePng(p, 9); }), spng});
    variants.push_back({"PNG zlib 9, per-row filters, libspng",
                        EncodeAll(pictures, jobs, [](const auto& p) { return Artgen::EncodePng(p, 9, true); }), spng});
    {
        std::vector<Bytes> best;
        const auto& a = variants[variants.size() - 2].files;
        const auto& b = variants.back().files;
        for (std::size_t i = 0; i < pictures.size(); ++i) best.push_back(a[i].size() <= b[i].size() ? a[i] : b[i]);
        variants.push_back({"PNG zlib 9, smaller of the two, libspng", best, spng});
    }
    const std::size_t firstWebp = variants.size();
    for (const int effort : efforts) {
        std::fprintf(stderr, "encoding lossless WebP at effort %d...\n", effort);
        const auto start = std::chrono::steady_clock::now();
        auto files = EncodeAll(pictures, jobs, [effort](const auto& p) { return Artgen::EncodeLosslessWebp(p, effort); });
        std::fprintf(stderr, "  %.1f s on %u threads\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), jobs);
        variants.push_back({"WebP lossless effort " + std::to_string(effort) + ", libwebp", files, DecodeWebp});
        variants.push_back({"WebP lossless effort " + std::to_string(effort) + ", SDL_image", files, DecodeSdlImage});
        variants.push_back({"WebP lossless effort " + std::to_string(effort) + ", Image::Decode", files, DecodeGame});
    }

    std::printf("| %-44s | %12s | %6s | %10s | %5s | %s |\n", "variant", "bytes", "MB", "decode ms", "ratio", "exact");
    std::printf("|---|---|---|---|---|---|\n");
    std::vector<Row> rows;
    for (const Variant& v : variants) {
        rows.push_back(Measure(v, pictures, passes));
        Print(rows.back(), rows.front());
        std::fflush(stdout);
    }

    if (allPng) PrintMixes(variants, rows, stored, firstWebp);
    return 0;
}
