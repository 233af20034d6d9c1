/*
 * Runs the queued drawing jobs on several threads and turns their canvases into files. PNG
 * pictures are encoded as they arrive and held in memory; once the workers have finished, each
 * distinct one is written once per store, with a manifest that leads other paths to it and a list
 * of pixel checksums. JSON and JPEG files are written straight from the jobs. One mutex guards the
 * results the jobs share, and the first failure is kept for Error(). Contact sheets use thumbnails
 * gathered on the way, so they come after RunJobs.
 */
#include "tools/artgen/Output.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace Artgen {

namespace fs = std::filesystem;

namespace {
constexpr int TILE = 120;
constexpr int LABEL = 16;
constexpr int MAX_COLUMNS = 10;
constexpr size_t MAX_TILES_PER_SHEET = 70;
constexpr size_t MAX_SUBSHEETS = 12;
// Pictures that other programs read as PNG: the desktop's icon is installed from the store.
const std::set<std::string> PNG_ONLY = {"Resources/UI/AppIcon.png"};
}  // namespace

Output::Output(fs::path r) : root(std::move(r)) {}

// The write itself runs outside the lock, so jobs can write at the same time. If the folder can't
// be made the write is skipped, and fileCount also counts files that failed.
void Output::WriteFile(const fs::path& file, const std::function<bool(const fs::path&)>& write) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const bool ok = !ec && write(file);
    std::lock_guard lock(mutex);
    ++fileCount;
    if (!ok && firstError.empty()) firstError = "could not write " + file.string();
}

void Output::Remember(const std::string& store, const std::string& path, const Canvas& canvas) {
    if (!keepThumbnails) return;
    Canvas::Pixels p = canvas.Thumbnail(TILE);
    std::lock_guard lock(mutex);
    thumbnails[store + "/" + path] = std::move(p);
}

// Encoding and digest are done before the lock, so threads don't wait for each other's work. The
// digest comes from size and pixels, not from the encoded bytes, so it does not depend on the
// stored format. Empty bytes count as a failed encoding. A path handed in twice keeps the later
// picture.
void Output::Keep(const std::string& store, const std::string& path, const Canvas& canvas) {
    const RgbaPicture pixels = canvas.Straight();
    Kept kept{EncodeForStore(pixels, PNG_ONLY.contains(store + "/" + path)),
              PixelDigest(pixels.width, pixels.height, pixels.rgba)};
    std::lock_guard lock(mutex);
    if (kept.stored.bytes.empty() && firstError.empty()) firstError = "could not encode " + store + "/" + path;
    pictures[store][path] = std::move(kept);
}

void Output::ResourcePng(const std::string& path, const Canvas& canvas) {
    Keep("Resources", path + ".png", canvas);
    Remember("Resources", path, canvas);
}

void Output::ResourceJson(const std::string& path, const std::string& text) {
    WriteFile(root / "Resources" / (path + ".json"), [&](const fs::path& f) {
        std::ofstream out(f, std::ios::binary);
        out << text << '\n';
        return static_cast<bool>(out);
    });
}

void Output::StreamingPng(const std::string& path, const Canvas& canvas) {
    Keep("StreamingAssets", path, canvas);
    Remember("StreamingAssets", path, canvas);
}

void Output::StreamingJpeg(const std::string& path, const Canvas& canvas, int quality) {
    // Goes round Keep, so a JPEG gets neither a manifest entry nor a checksum.
    WriteFile(root / "StreamingAssets" / path, [&](const fs::path& f) { return canvas.SaveJpeg(f, quality); });
    Remember("StreamingAssets", path, canvas);
}

// The calling thread works too, so threads = 4 starts three more, and 0 or 1 runs everything here.
// The shared counter gives each job to one worker. The job list is read without a lock, so a job
// must not queue another.
void Output::RunJobs(unsigned threads) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    jobs.clear();
    // The workers have joined, so pictures can be read without the lock. Manifests and checksums
    // list just this run's pictures and replace earlier ones, so queue everything before a single
    // RunJobs.
    WritePictures();
}

void Output::WritePictures() {
    // Holds the bytes by reference, so pictures must stay unchanged until the write is done; the
    // JSON writer keeps its own text instead.
    auto writeBytes = [](const std::vector<uint8_t>& bytes) {
        return [&bytes](const fs::path& f) {
            std::ofstream out(f, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return static_cast<bool>(out);
        };
    };
    auto writeJson = [](const nlohmann::ordered_json& json) {
        return [text = json.dump(1)](const fs::path& f) {
            std::ofstream out(f, std::ios::binary);
            out << text << '\n';
            return static_cast<bool>(out);
        };
    };
    nlohmann::ordered_json checksums = nlohmann::ordered_json::object();
    for (const auto& [store, files] : pictures) {
        // Paths come in order, so the first path of a set of equal pictures is the one that keeps it.
        std::unordered_map<std::string_view, std::string> holder;
        nlohmann::ordered_json aliases = nlohmann::ordered_json::object();
        nlohmann::ordered_json& digests = checksums[store] = nlohmann::ordered_json::object();
        for (const auto& [path, kept] : files) {
            // Room for 16 hex digits and the closing zero: 255 becomes 00000000000000ff. It is
            // recorded before the duplicate test, so aliases have checksums too.
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(kept.digest));
            digests[path] = digest;
            const std::vector<uint8_t>& bytes = kept.stored.bytes;
            const std::string_view key(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // Compares the whole encoded bytes, not just a hash. A repeat writes no file and
            // points straight at the stored one: a nail's File_5.png leads to the file kept for
            // its Cut.png.
            if (const auto found = holder.find(key); found != holder.end()) {
                aliases[path] = found->second;
                ++aliasCount;
                continue;
            }
            const std::string file = StoredName(path, kept.stored.format);
            holder.emplace(key, file);
            // When the stored format changes the file name, the picture's own path needs an alias
            // as well; aliasCount leaves these out.
            if (file != path) aliases[path] = file;
            WriteFile(root / store / file, writeBytes(bytes));
            // A run over an earlier one's folder: the store reads a file of the path's own name first, so
            // a picture left in the other format would shadow the new one.
            std::error_code ignored;
            // Removes the name not used this time: the picture's own path if it was stored under
            // another name, else its WebP name. In a new folder neither exists, so the error is
            // ignored.
            fs::remove(root / store / (file != path ? path : StoredName(path, StoredFormat::Webp)), ignored);
        }
        WriteFile(root / store / "manifest.json", writeJson({{"aliases", aliases}}));
    }
    WriteFile(root / "picture-checksums.json", writeJson(checksums));
    pictures.clear();
}

std::string Output::Error() const {
    std::lock_guard lock(mutex);
    return firstError;
}

bool Output::WriteContactSheets(const fs::path& dir, std::string& error) const {
    // One sheet per top folder (Hand, Nails, UI ...); a folder with many pictures gets one sheet per
    // subfolder instead, so that every committed sheet stays small.
    auto folderOf = [](const std::string& inStore, int depth) {
        // For Nails/1/Normal/Cut, depth 1 gives Nails and depth 2 gives Nails/1. UI/AppIcon has no
        // second folder, so depth 2 falls back to UI.
        size_t end = 0;
        for (int d = 0; d < depth; ++d) {
            end = inStore.find('/', end == 0 ? 0 : end + 1);
            if (end == std::string::npos) return d == 0 ? std::string("Misc") : inStore.substr(0, inStore.rfind('/'));
        }
        return inStore.substr(0, end);
    };
    std::map<std::string, std::vector<std::pair<std::string, const Canvas::Pixels*>>> top, groups;
    for (const auto& [key, pixels] : thumbnails) {
        const std::string inStore = key.substr(key.find('/') + 1);
        top[folderOf(inStore, 1)].push_back({inStore, &pixels});
    }
    for (auto& [folder, items] : top) {
        // The 130 pictures from AddMarbles are over the limit of 70 and lie in 10 subfolders,
        // within the limit of 12, so each pattern gets its own sheet. With 13 subfolders they
        // would stay together on one.
        std::set<std::string> subfolders;
        for (const auto& item : items) subfolders.insert(folderOf(item.first, 2));
        // Splitting into a crowd of tiny sheets (one per stencil) helps nobody.
        if (items.size() <= MAX_TILES_PER_SHEET || subfolders.size() > MAX_SUBSHEETS) {
            groups[folder] = std::move(items);
            continue;
        }
        for (auto& item : items) groups[folderOf(item.first, 2)].push_back(item);
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (const auto& [folder, items] : groups) {
        const int columns = std::min<int>(MAX_COLUMNS, static_cast<int>(items.size()));
        // Rounded up: 23 pictures in 10 columns need 3 rows. A group is only created with a
        // picture in it, so columns is at least 1.
        const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
        const int cellH = TILE + LABEL;
        Canvas sheet(columns * TILE, rows * cellH);
        cairo_t* cr = sheet.Cr();
        for (size_t i = 0; i < items.size(); ++i) {
            const int cx = static_cast<int>(i % columns) * TILE, cy = static_cast<int>(i / columns) * cellH;
            // A flat mid tone behind each tile so white-on-transparent layers stay visible.
            cairo_set_source_rgb(cr, 0.74, 0.72, 0.82);
            cairo_rectangle(cr, cx + 1, cy + 1, TILE - 2, TILE - 2);
            cairo_fill(cr);
            const Canvas::Pixels& p = *items[i].second;
            // Wraps the thumbnail's own memory without a copy, so those pixels must stay alive
            // until painted. Cairo only reads them here; the const_cast just meets its signature.
            cairo_surface_t* img = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.argb.data())), CAIRO_FORMAT_ARGB32, p.width,
                p.height, p.width * 4);
            cairo_set_source_surface(cr, img, cx + (TILE - p.width) / 2.0, cy + (TILE - p.height) / 2.0);
            cairo_paint(cr);
            cairo_surface_destroy(img);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, cx, cy + TILE, TILE, LABEL);
            cairo_fill(cr);
            std::string label = items[i].first.substr(folder.size() + 1);
            if (label.size() > 21) label = "…" + label.substr(label.size() - 20);
            cairo_set_source_rgb(cr, 0.25, 0.2, 0.3);
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 9);
            cairo_move_to(cr, cx + 3, cy + TILE + 12);
            cairo_show_text(cr, label.c_str());
        }
        std::string name = folder;
        // A slash would lead into a subfolder, so Nails/1 is saved as Nails_1.png.
        std::replace(name.begin(), name.end(), '/', '_');
        if (!sheet.SavePng(dir / (name + ".png"))) {
            error = "could not write contact sheet " + (dir / (name + ".png")).string();
            return false;
        }
    }
    return true;
}

}  // namespace Artgen
