/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open for as long
 * as the object holds the lock. The holder writes its process id into that file, and a start that
 * finds the lock taken reads the id back to name the holder. Where the file cannot be opened or
 * locked, or the platform has no such lock, the result is Unguarded with a warning.
 */
#include "engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#define PINAVELI_FOLDER_LOCK 1
#endif

namespace Engine {

#if PINAVELI_FOLDER_LOCK

DataFolderLock::~DataFolderLock() {
    // Closing the file releases the lock; the file itself stays, empty of meaning without a holder.
    if (fd >= 0) close(fd);
}

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    // Not truncated on opening: while another game holds it, it names that game.
    const int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (opened < 0) {
        Log::Warning("DataFolderLock: cannot open " + file.string() + " (" + std::strerror(errno) +
                     "); another game on this folder would not be noticed");
        return Outcome::Unguarded;
    }
    if (flock(opened, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the close calls below may change errno.
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t got = pread(opened, text, sizeof text - 1, 0);
            const std::string pid = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "";
            // Only a text made wholly of digits is taken as an id: "1234" gives "process 1234",
            // while an empty file or a failed read gives "another process".
            holderText = pid.find_first_not_of("0123456789") == std::string::npos && !pid.empty()
                             ? "process " + pid
                             : "another process";
            close(opened);
            return Outcome::InUse;
        }
        close(opened);
        Log::Warning("DataFolderLock: cannot lock " + file.string() + " (" + std::strerror(cause) +
                     "); another game on this folder would not be noticed");
        return Outcome::Unguarded;
    }
    // From here the destructor owns the descriptor; closing it earlier would drop the lock.
    fd = opened;
    const std::string pid = std::to_string(getpid());
    // Emptied before writing, or a shorter id would keep the tail of a longer one: 123 over 98765
    // would read 12365. A failure here costs only the holder's name, so the lock still counts as
    // held.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        Log::Warning("DataFolderLock: cannot write the game's process id into " + file.string());
    return Outcome::Held;
}

#else

DataFolderLock::~DataFolderLock() = default;

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Log::Warning("DataFolderLock: no folder lock on this system; another game on " + folder.string() +
                 " would not be noticed");
    return Outcome::Unguarded;
}

#endif

}  // namespace Engine
