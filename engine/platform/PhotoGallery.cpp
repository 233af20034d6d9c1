/*
 * Saves pictures as files in album folders under a root that is looked up anew for each save.
 * SaveImage checks both names, makes the album folder, writes a partial file and renames it to the
 * final name; a failed step logs and returns false. The root override is the only shared state,
 * and a mutex guards it.
 */
#include "engine/platform/PhotoGallery.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/UserFolders.h"

namespace Engine {
namespace {
std::mutex rootMutex;
std::filesystem::path rootOverride;

// Refuses ".." anywhere in the name, so "a..b" fails too. The cast matters where char is signed:
// the bytes of a UTF-8 letter would be negative there and count as control characters.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

std::filesystem::path PhotoGallery::Root() {
    {
        // The lock covers only the copy of the override and is released before the environment is
        // read.
        std::lock_guard lock(rootMutex);
        if (!rootOverride.empty()) return rootOverride;
    }
    if (const char* value = std::getenv(ROOT_ENVIRONMENT); value && *value) {
        std::filesystem::path fromEnvironment(value);
        // A relative path is ignored and the user's pictures folder is used, so the result does
        // not depend on the working directory.
        if (fromEnvironment.is_absolute()) return fromEnvironment;
    }
    return UserFolders::Pictures();
}

bool PhotoGallery::HasRootOverride() {
    std::lock_guard lock(rootMutex);
    return !rootOverride.empty();
}

void PhotoGallery::SetRootOverride(const std::filesystem::path& root) {
    std::lock_guard lock(rootMutex);
    rootOverride = root;
}

bool PhotoGallery::SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                             const std::string& fileName) {
    if (!IsPlainName(album) || !IsPlainName(fileName)) {
        Log::Error("PhotoGallery: refused to save '" + fileName + "' in album '" + album +
                   "': names must be plain file names");
        return false;
    }
    const std::filesystem::path folder = Root() / album;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Warning("PhotoGallery: cannot save " + (folder / fileName).string() + ": the album folder cannot be made (" +
                     error.message() + ")");
        return false;
    }
    // Written beside the target and renamed over it, so the gallery never shows half a picture.
    const std::filesystem::path target = folder / fileName;
    // In the same folder as the target, so the rename stays within one file system. For "a.png"
    // the name is ".a.png.partial", which the leading dot hides on Unix-like systems.
    const std::filesystem::path partial = folder / ("." + fileName + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may reach the disk only now and a full
        // disk would show up here.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, error);
            Log::Warning("PhotoGallery: cannot write " + target.string());
            return false;
        }
    }
    std::filesystem::rename(partial, target, error);
    if (error) {
        // Logged before the cleanup, since remove overwrites `error`.
        Log::Warning("PhotoGallery: cannot save " + target.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace Engine
