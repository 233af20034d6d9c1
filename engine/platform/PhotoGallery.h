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
    // An existing file of that name is replaced. Returns whether the picture was saved.
    static bool SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName);
    // The folder that holds the albums: the override when set (tests), else the user's pictures folder.
    static std::filesystem::path Root();
    // An empty path goes back to the user's pictures folder.
    static void SetRootOverride(const std::filesystem::path& root);
};

}  // namespace Engine
