#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

// Only whole multiples are shortened: 1048576 gives "1 MB", while 1048577 gives "1048577 bytes".
std::string Readable(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

FileRead::Result Fail(FileRead::Status status, const std::filesystem::path& file, const std::string& what) {
    return {status, "file " + file.string() + ": " + what};
}

// Reads from `fd` into out[used, out.size()) until that is full or the file ends (`ended`); the
// errno of a failed read, else 0.
template <class Buffer>
int Fill(int fd, Buffer& out, std::size_t& used, bool& ended) {
    ended = false;
    while (used < out.size()) {
        const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) {
            ended = true;
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    return 0;
}

// Fills `out` (a std::string or a byte vector) with the whole file, or with no more than its first
// `maxBytes` when only its head is wanted.
template <class Buffer>
FileRead::Result ReadInto(const std::filesystem::path& file, std::size_t maxBytes, Buffer& out, bool headOnly = false) {
    out.clear();
    // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Fail(FileRead::Status::Missing, file, "not found");
        return Fail(FileRead::Status::Failed, file, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(FileRead::Status::Failed, file, std::string("cannot be read: ") + std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(
            FileRead::Status::NotAFile, file,
            S_ISDIR(info.st_mode) ? "is a folder, not a file" : "is not a regular file (a pipe, device or socket)");
    }
    if (headOnly) {
        out.resize(maxBytes);
        std::size_t used = 0;
        bool ended = false;
        if (const int error = Fill(fd, out, used, ended)) {
            ::close(fd);
            out.clear();
            return Fail(FileRead::Status::Failed, file, std::string("cannot be read: ") + std::strerror(error));
        }
        ::close(fd);
        out.resize(used);
        return {FileRead::Status::Read, {}};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Fail(FileRead::Status::TooLarge, file,
                    "is " + std::to_string(info.st_size) + " bytes, more than the " + Readable(maxBytes) + " allowed");
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew while being read.
        if (used == out.size()) out.resize(std::min(maxBytes + 1, out.size() + 4096));
        if (used == out.size()) break;
        bool ended = false;
        if (const int error = Fill(fd, out, used, ended)) {
            ::close(fd);
            out.clear();
            return Fail(FileRead::Status::Failed, file, std::string("cannot be read: ") + std::strerror(error));
        }
        if (ended) break;
    }
    ::close(fd);
    if (used > maxBytes) {
        out.clear();
        return Fail(FileRead::Status::TooLarge, file,
                    "grew past the " + Readable(maxBytes) + " allowed while being read");
    }
    out.resize(used);
    return {FileRead::Status::Read, {}};
}

}  // namespace

FileRead::Result FileRead::Text(const std::filesystem::path& file, std::size_t maxBytes, std::string& out) {
    return ReadInto(file, maxBytes, out);
}

FileRead::Result FileRead::Bytes(const std::filesystem::path& file, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out) {
    return ReadInto(file, maxBytes, out);
}

FileRead::Result FileRead::Head(const std::filesystem::path& file, std::size_t maxBytes,
                                std::vector<std::uint8_t>& out) {
    return ReadInto(file, maxBytes, out, true);
}

}  // namespace Engine
