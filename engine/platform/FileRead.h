#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Reads whole files that the game opens by name (settings, remote values, content, pictures):
// only regular files, never more than a limit, and never waiting on a pipe or a device, so a
// FIFO or /dev/zero in place of a file is a clear error instead of a frozen or exhausted game.
class FileRead {
public:
    enum class Status { Read, Missing, NotAFile, TooLarge, Failed };
    struct Result {
        Status status = Status::Failed;
        // "file <path>: <what is wrong>" when not Read.
        std::string error;
        bool Ok() const { return status == Status::Read; }
    };

    // The most the game reads of each kind of file. Generous for what we ship (the largest
    // sound is a few MB, the largest data file a few KB) and small enough to refuse a runaway.
    static constexpr std::size_t SETTINGS_LIMIT = std::size_t{1} << 20;  // settings, remote values, answers
    static constexpr std::size_t DATA_LIMIT = std::size_t{8} << 20;      // data assets, templates
    static constexpr std::size_t PICTURE_LIMIT = std::size_t{32} << 20;  // PNG and JPEG files
    static constexpr std::size_t SOUND_LIMIT = std::size_t{64} << 20;    // WAV and OGG files

    static Result Text(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);
    static Result Bytes(const std::filesystem::path& file, std::size_t maxBytes, std::vector<std::uint8_t>& out);
    // The first `maxBytes` of a file, or all of a shorter one (a picture's header, to know its size
    // before it is decoded). The same checks, but a long file is no error.
    static Result Head(const std::filesystem::path& file, std::size_t maxBytes, std::vector<std::uint8_t>& out);
};

}  // namespace Engine
