/*
 * Turns extensionless asset paths into files under one root folder and reads them as text, bytes
 * or parsed JSON. SetRoot publishes the folder together with its manifest, and each lookup takes a
 * copy of that pair under the lock, then touches the disk without it. The loaders go through
 * Resolve, which tries the kind's extensions in turn. A path that names nothing comes back empty
 * without a log, while refused paths and failed reads are logged.
 */
#include "engine/assets/ResourceStore.h"

#include <memory>
#include <mutex>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/assets/StoreManifest.h"
#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace Engine {
namespace {
// Guards root and manifest as a pair, so no lookup combines one root with another root's manifest.
std::mutex rootMutex;
std::filesystem::path root;
std::shared_ptr<const StoreManifest> manifest = std::make_shared<StoreManifest>();

// A snapshot of both globals; its shared_ptr keeps the manifest alive if SetRoot replaces it
// during a lookup.
struct Store {
    std::filesystem::path root;
    std::shared_ptr<const StoreManifest> manifest;
};

// The order is a priority: Resolve returns the first hit, so a .wav hides an .ogg of the same
// name.
std::vector<const char*> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Data: return {".json"};
        case ResourceKind::Picture: return {".png"};
        case ResourceKind::Sound: return {".wav", ".ogg"};
        case ResourceKind::Any: break;
    }
    return {".json", ".png", ".wav", ".ogg"};
}

// The root and its manifest, or nothing (logged) when the path is refused or no root is set.
std::optional<Store> CheckedRoot(std::string_view path) {
    if (const auto problem = AssetPath::Problem(path)) {
        Log::Error("ResourceStore: refused '" + std::string(path) + "': " + *problem);
        return std::nullopt;
    }
    std::lock_guard lock(rootMutex);
    if (root.empty()) {
        Log::Error("ResourceStore: no root folder is set; cannot load '" + std::string(path) + "'");
        return std::nullopt;
    }
    return Store{root, manifest};
}

// The most a file of the store may hold, by what its extension says it is.
std::size_t LimitOf(const std::filesystem::path& file) {
    // The file is the resolved one, so .webp can turn up through the manifest although Extensions
    // never lists it. The comparison is case-sensitive: ".PNG" would get the data limit.
    const std::string extension = file.extension().string();
    if (extension == ".png" || extension == ".webp") return FileRead::PICTURE_LIMIT;
    if (extension == ".wav" || extension == ".ogg") return FileRead::SOUND_LIMIT;
    return FileRead::DATA_LIMIT;
}
}  // namespace

void ResourceStore::SetRoot(const std::filesystem::path& folder) {
    // Read before the lock is taken, so lookups don't wait on the disk.
    auto read = std::make_shared<const StoreManifest>(folder.empty() ? StoreManifest() : StoreManifest::Read(folder));
    if (!read->Error().empty()) Log::Error("ResourceStore: " + read->Error() + "; every path is read as its own file");
    std::lock_guard lock(rootMutex);
    root = folder;
    manifest = std::move(read);
}

bool ResourceStore::HasManifest() {
    std::lock_guard lock(rootMutex);
    return !manifest->Missing() && manifest->Error().empty();
}

std::filesystem::path ResourceStore::Root() {
    std::lock_guard lock(rootMutex);
    return root;
}

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path, ResourceKind kind) {
    const auto store = CheckedRoot(path);
    if (!store) return std::nullopt;
    for (const char* extension : Extensions(kind)) {
        const std::string name = std::string(path) + extension;
        // With an error code the check doesn't throw; a file that can't be examined counts as
        // absent.
        std::error_code error;
        // A file of its own wins (authored content copied over the generated stores), then the
        // copy the manifest says it is stored as.
        if (std::filesystem::path file = store->root / name; std::filesystem::is_regular_file(file, error)) return file;
        // Manifest keys carry the extension: "Hand/2/Glow" as a Picture is looked up as
        // "Hand/2/Glow.png" and may lead to "Hand/2/Glow.webp". The target must exist too, or the
        // next extension is tried.
        if (const std::string* storedAs = store->manifest->StoredAs(name))
            if (std::filesystem::path file = store->root / *storedAs; std::filesystem::is_regular_file(file, error))
                return file;
    }
    return std::nullopt;
}

bool ResourceStore::Exists(std::string_view path, ResourceKind kind) { return Resolve(path, kind).has_value(); }

std::optional<std::string> ResourceStore::LoadText(std::string_view path) {
    const auto file = Resolve(path, ResourceKind::Data);
    std::string text;
    if (!file) return std::nullopt;
    if (const FileRead::Result read = FileRead::Text(*file, LimitOf(*file), text); !read.Ok()) {
        Log::Error("ResourceStore: " + read.error);
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view path, ResourceKind kind) {
    const auto file = Resolve(path, kind);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (const FileRead::Result read = FileRead::Bytes(*file, LimitOf(*file), bytes); !read.Ok()) {
        Log::Error("ResourceStore: " + read.error);
        return std::nullopt;
    }
    return bytes;
}

JsonDocument ResourceStore::LoadJson(std::string_view path) {
    const std::string fileName = std::string(path) + ".json";
    // Resolve gives nullopt for refused and absent paths alike, so checking here first keeps a
    // refusal from being reported as Missing().
    if (const auto problem = AssetPath::Problem(path)) {
        JsonDocument refused = JsonDocument::Failure(fileName, "file " + fileName + ": refused: " + *problem);
        Log::Error("ResourceStore: " + refused.Error());
        return refused;
    }
    const auto file = Resolve(path, ResourceKind::Data);
    if (!file) return JsonDocument::Failure(fileName, "file " + fileName + ": not found", true);
    std::string text;
    if (const FileRead::Result read = FileRead::Text(*file, FileRead::DATA_LIMIT, text); !read.Ok()) {
        // Drops the read error's text through its first ": ", as the message already opens with
        // the asset's name.
        const std::string what = read.error.substr(read.error.find(": ") + 2);
        JsonDocument failed = JsonDocument::Failure(fileName, "file " + fileName + ": " + what);
        Log::Error(failed.Error());
        return failed;
    }
    // Duplicate keys are accepted here, and the last value wins.
    JsonDocument document = JsonDocument::Parse(fileName, std::move(text));
    if (!document.Ok()) Log::Error(document.Error());
    return document;
}

}  // namespace Engine
