#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace Engine {

// Writes every pointer event the frames apply, whoever queued it (the window, a test, the autoplayer),
// to a pointer log (PointerLog.h), line by line as they happen, so a run that dies still leaves what
// it did up to its last frame.
class PointerRecorder {
public:
    PointerRecorder() = default;
    ~PointerRecorder();
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    // Starts writing to `path` and watches Input; false with a logged cause when the file cannot be made.
    bool Open(const std::string& path, std::optional<std::uint64_t> seed);
    // Writes the end line (`frames` frames ran) and stops watching.
    void Close(std::uint64_t frames);
    bool isOpen() const { return file != nullptr; }

private:
    std::FILE* file = nullptr;
    std::string filePath;
};

}  // namespace Engine
