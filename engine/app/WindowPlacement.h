#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Where the player left the window: its size, its position and whether it was full screen, kept in
// the data folder so the next start opens it there.
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window.txt";
    static constexpr int SMALLEST = 200;  // a window no one can use is not brought back
    static constexpr int LARGEST = 8192;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // "x y width height fullscreen". A file that is missing gives nothing; one that does not read
    // (damaged, or sizes out of range) gives nothing and one warning naming it, and the window opens
    // at its default place.
    static std::optional<WindowPlacement> Read(const std::filesystem::path& file);
    // False with one warning naming the file when it cannot be written.
    bool Write(const std::filesystem::path& file) const;
};

}  // namespace Engine
