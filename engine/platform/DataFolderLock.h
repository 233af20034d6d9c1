#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// One game per data folder. Two games on one folder would serve the same customers, write the
// same photographs and double the analytics, and the last writer of the store would win; so the
// second start finds the folder taken and leaves it alone. The lock is the kernel's (an advisory
// lock on a file in the folder), so a game that was killed leaves nothing behind that blocks the
// next one. Held while the object lives.
class DataFolderLock {
public:
    enum class Outcome {
        Held,   // this game has the folder
        InUse,  // another running game has it
        // No lock could be taken (a read-only folder, a system without advisory locks): the game
        // runs unguarded, as it would have without the lock, and a warning says so.
        Unguarded,
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock without waiting. For InUse, `holder` names who has it when that is
    // known ("process 1234").
    Outcome Acquire(const std::filesystem::path& folder);
    const std::string& holder() const { return holderText; }

    static constexpr const char* FILE_NAME = "pinaveli.lock";

private:
    int fd = -1;
    std::string holderText;
};

}  // namespace Engine
