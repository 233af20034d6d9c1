/*
 * Works out the data folder afresh on each call: the override is copied under the mutex, an empty
 * one gives way to the default, and the folder is created if needed, outside the lock.
 */
#include "engine/platform/DataFolder.h"

#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/UserFolders.h"

namespace Engine {
namespace {
std::mutex folderMutex;
std::filesystem::path overrideFolder;
}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(folderMutex);
    // Made absolute now, so a later change of the working folder cannot move the player's data.
    std::error_code error;
    overrideFolder = folder.empty() ? folder : std::filesystem::absolute(folder, error);
    // On failure `absolute` returns an empty path, which Path would take for no override, so the
    // folder is kept as given.
    if (error) overrideFolder = folder;
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(folderMutex);
        folder = overrideFolder;
    }
    if (folder.empty()) folder = UserFolders::DataHome() / "pinaveli";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) Log::Error("DataFolder: cannot create " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace Engine
