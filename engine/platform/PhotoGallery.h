#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Engine {

// The device's photo gallery. On the desktop an album is a folder under the user's pictures
// folder, and a saved image is a file in it.
class PhotoGallery {
public:
    // Writes `bytes` as `fileName` in `album`. Both names must be plain names: a separator, ".."
    // or a control character is refused with a logged error, so nothing lands outside the album.
    // An existing file of that name is replaced. Returns whether the picture was saved; a folder
    // that cannot be made or written (the player's disk, not the game) is one warning naming the file.
    static bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName);
    // The environment variable that, when it holds an absolute path, replaces the user's pictures
    // folder (runs that must not write into a real home).
    static constexpr const char* ROOT_ENVIRONMENT = "PINAVELI_GALLERY_DIR";

    // The folder that holds the albums: the override when set (tests, headless runs), else
    // $PINAVELI_GALLERY_DIR, else the user's pictures folder.
    static std::filesystem::path Root();
    // An empty path goes back to the environment or the user's pictures folder.
    static void SetRootOverride(const std::filesystem::path& root);
    static bool HasRootOverride();
};

}  // namespace Engine
