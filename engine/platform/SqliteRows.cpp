#include "engine/platform/SqliteRows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "engine/base/Log.h"

namespace Engine {
namespace {

// Probing rowids one by one past the last one we know of finds rows whose index entries went with a
// damaged page; rowids grow by one per new key, so a short stretch beyond is enough.
constexpr std::int64_t PROBE_BEYOND = 1024;
constexpr std::int64_t PROBE_LIMIT = std::int64_t{1} << 20;

std::string KindOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL: return "no value";
        case SQLITE_FLOAT: return "the real number " + std::to_string(sqlite3_column_double(statement, column));
        case SQLITE_TEXT: return "a text in its integer column";
        case SQLITE_BLOB: return "binary data";
        default: return "an integer";
    }
}

// The row whose key, int and str are the columns `first` to `first + 2`. Returns its key, empty
// when it has none.
std::string ReadRow(sqlite3_stmt* statement, int first, const std::filesystem::path& file,
                    MemoryPreferenceStore& values) {
    const unsigned char* keyText = sqlite3_column_text(statement, first);
    if (!keyText) {
        Log::Warning("PreferenceStore: " + file.string() + ": a row without a key is skipped");
        return "";
    }
    const std::string key(reinterpret_cast<const char*>(keyText),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, first)));
    if (sqlite3_column_type(statement, first + 1) == SQLITE_INTEGER) {
        const std::int64_t value = sqlite3_column_int64(statement, first + 1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            Log::Warning("PreferenceStore: " + file.string() + ": key '" + key + "' holds " + std::to_string(value) +
                         ", beyond a 32-bit integer; it reads as missing");
            return key;
        }
        values.SetInt(key, static_cast<int>(value));
    } else if (sqlite3_column_type(statement, first + 2) != SQLITE_NULL) {
        const unsigned char* text = sqlite3_column_text(statement, first + 2);
        const int size = sqlite3_column_bytes(statement, first + 2);
        values.SetString(key, std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
    } else {
        Log::Warning("PreferenceStore: " + file.string() + ": key '" + key + "' holds " + KindOf(statement, first + 1) +
                     " instead of an integer or a text; it reads as missing");
    }
    return key;
}

// A file name as an SQLite URI path: every byte that could be read as URI syntax is escaped.
std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// Reads what the salvage and the read-only look need: every key once, the first reading winning.
class RowCollector {
public:
    RowCollector(const std::filesystem::path& file, MemoryPreferenceStore& values) : file(file), values(values) {}

    // Steps `statement` (rowid, key, int, str) to its end or its first failure, which it returns.
    int Walk(sqlite3_stmt* statement) {
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) Take(statement);
        return code;
    }

    void Take(sqlite3_stmt* statement) {
        const std::int64_t rowid = sqlite3_column_int64(statement, 0);
        highest = std::max(highest, rowid);
        if (!readRowids.insert(rowid).second) return;
        const unsigned char* keyText = sqlite3_column_text(statement, 1);
        if (keyText && seenKeys.contains(reinterpret_cast<const char*>(keyText))) return;
        const std::string key = ReadRow(statement, 1, file, values);
        if (!key.empty()) seenKeys.insert(key);
    }

    bool Read(std::int64_t rowid) const { return readRowids.contains(rowid); }
    void Know(std::int64_t rowid) { highest = std::max(highest, rowid); }

    std::int64_t highest = 0;

private:
    const std::filesystem::path& file;
    MemoryPreferenceStore& values;
    std::unordered_set<std::int64_t> readRowids;
    std::unordered_set<std::string> seenKeys;
};

}  // namespace

int SqliteRows::Load(sqlite3* db, const std::filesystem::path& file, MemoryPreferenceStore& values) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, int, str FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) ReadRow(statement, 0, file, values);
    sqlite3_finalize(statement);
    return code;
}

std::size_t SqliteRows::Salvage(const std::filesystem::path& file, MemoryPreferenceStore& values) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 0;
    }
    // A file shorter than its header says (a lost last page) is refused outright; with this the
    // pages that are there still read. Nothing is written through this connection.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    const std::size_t before = values.Count();
    RowCollector rows(file, values);
    bool damaged = false;

    // The table in rowid order, as far as it reads.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, int, str FROM prefs ORDER BY rowid", -1, &statement, nullptr) ==
        SQLITE_OK) {
        damaged = rows.Walk(statement) != SQLITE_DONE;
    } else {
        damaged = true;
    }
    sqlite3_finalize(statement);

    if (damaged) {
        // The key index names rowids without touching the table, so rows past a bad table page
        // are still found.
        statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) rows.Know(sqlite3_column_int64(statement, 0));
        }
        sqlite3_finalize(statement);
        // Then each row on its own: a damaged page costs only the rows it held.
        statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rowid, key, int, str FROM prefs WHERE rowid = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            const std::int64_t last = std::min(rows.highest + PROBE_BEYOND, PROBE_LIMIT);
            for (std::int64_t rowid = 1; rowid <= last; ++rowid) {
                if (rows.Read(rowid)) continue;
                sqlite3_bind_int64(statement, 1, rowid);
                if (sqlite3_step(statement) == SQLITE_ROW) rows.Take(statement);
                sqlite3_reset(statement);
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return values.Count() - before;
}

bool SqliteRows::ReadOnly(const std::filesystem::path& file, MemoryPreferenceStore& values, std::string& cause) {
    // First as any reader would, which also sees the newest commits still in the -wal file. Where
    // SQLite cannot even open its -shm file (a read-only folder without one), the main file alone,
    // read as a file nobody changes.
    const std::string uri = UriOf(file) + "?immutable=1";
    const std::pair<const char*, int> ways[] = {
        {file.c_str(), SQLITE_OPEN_READONLY},
        {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : ways) {
        sqlite3* db = nullptr;
        int code = sqlite3_open_v2(name, &db, flags, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 100);
            MemoryPreferenceStore read;
            code = Load(db, file, read);
            if (code == SQLITE_DONE) {
                sqlite3_close(db);
                values = std::move(read);
                return true;
            }
        }
        cause = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
    }
    return false;
}

}  // namespace Engine
