#include "engine/assets/ResourceStore.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {
std::mutex rootMutex;
std::filesystem::path root;

std::vector<const char*> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Data: return {".json"};
        case ResourceKind::Picture: return {".png"};
        case ResourceKind::Sound: return {".wav", ".ogg"};
        case ResourceKind::Any: break;
    }
    return {".json", ".png", ".wav", ".ogg"};
}

// The root, or nothing (logged) when the path is refused or no root is set.
std::optional<std::filesystem::path> CheckedRoot(std::string_view path) {
    if (const auto problem = AssetPath::Problem(path)) {
        Log::Error("ResourceStore: refused '" + std::string(path) + "': " + *problem);
        return std::nullopt;
    }
    std::lock_guard lock(rootMutex);
    if (root.empty()) {
        Log::Error("ResourceStore: no root folder is set; cannot load '" + std::string(path) + "'");
        return std::nullopt;
    }
    return root;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
}  // namespace

void ResourceStore::SetRoot(const std::filesystem::path& folder) {
    std::lock_guard lock(rootMutex);
    root = folder;
}

std::filesystem::path ResourceStore::Root() {
    std::lock_guard lock(rootMutex);
    return root;
}

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path, ResourceKind kind) {
    const auto base = CheckedRoot(path);
    if (!base) return std::nullopt;
    for (const char* extension : Extensions(kind)) {
        std::filesystem::path file = *base / std::string(path);
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

bool ResourceStore::Exists(std::string_view path, ResourceKind kind) { return Resolve(path, kind).has_value(); }

std::optional<std::string> ResourceStore::LoadText(std::string_view path) {
    const auto file = Resolve(path, ResourceKind::Data);
    std::string text;
    if (!file) return std::nullopt;
    if (!ReadFile(*file, text)) {
        Log::Error("ResourceStore: cannot read " + file->string());
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view path, ResourceKind kind) {
    const auto file = Resolve(path, kind);
    if (!file) return std::nullopt;
    std::string bytes;
    if (!ReadFile(*file, bytes)) {
        Log::Error("ResourceStore: cannot read " + file->string());
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

JsonDocument ResourceStore::LoadJson(std::string_view path) {
    const std::string fileName = std::string(path) + ".json";
    if (const auto problem = AssetPath::Problem(path)) {
        JsonDocument refused = JsonDocument::Failure(fileName, "file " + fileName + ": refused: " + *problem);
        Log::Error("ResourceStore: " + refused.Error());
        return refused;
    }
    const auto file = Resolve(path, ResourceKind::Data);
    if (!file) return JsonDocument::Failure(fileName, "file " + fileName + ": not found", true);
    std::string text;
    if (!ReadFile(*file, text)) {
        JsonDocument failed = JsonDocument::Failure(fileName, "file " + fileName + ": cannot be read");
        Log::Error(failed.Error());
        return failed;
    }
    JsonDocument document = JsonDocument::Parse(fileName, std::move(text));
    if (!document.Ok()) Log::Error(document.Error());
    return document;
}

}  // namespace Engine
