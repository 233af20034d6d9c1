#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// The label only makes a leftover folder easy to trace to its test:
// <temp>/pinaveli-<label>-<process id>-<count>.
class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test") {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("pinaveli-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }

    // Writes `bytes` to `relative` (creating its folders) and returns the full path.
    std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const {
        const std::filesystem::path file = path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path path;
};

// The whole of a file as bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace Testing
