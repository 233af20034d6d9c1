#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/platform/MemoryPreferenceStore.h"

struct sqlite3;

namespace Engine {

// Reading the rows of a store file into memory, for the SQLite store only: the ordinary load, the
// rescue of a file that failed its check, and a look at a file that cannot be written. A row of a
// kind we never write (a real number, nothing at all, a value beyond 32 bits) is dropped with one
// warning naming its key; the rest of the store still loads.
class SqliteRows {
public:
    SqliteRows() = delete;

    // Every row of prefs on `db`. Returns SQLite's code for the walk: SQLITE_DONE when it read to
    // the end.
    static int Load(sqlite3* db, const std::filesystem::path& file, MemoryPreferenceStore& values);
    // As many rows as still read from a file that failed its check; returns how many were read.
    static std::size_t Salvage(const std::filesystem::path& file, MemoryPreferenceStore& values);
    // Every row of a file that cannot be opened for writing (a read-only folder, a full disk), read
    // without writing anything, not even its -wal and -shm files. False, with the cause, when the
    // file cannot be read either.
    static bool ReadOnly(const std::filesystem::path& file, MemoryPreferenceStore& values, std::string& cause);
};

}  // namespace Engine
