#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/base/Log.h"
#include "engine/platform/SqliteRows.h"

namespace Engine {

struct SqlitePreferenceStore::Statements {
    sqlite3_stmt* upsertInt = nullptr;
    sqlite3_stmt* upsertString = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    ~Statements() {
        // Finalizing a null statement is a no-op, so a half-prepared set cleans up too.
        sqlite3_finalize(upsertInt);
        sqlite3_finalize(upsertString);
        sqlite3_finalize(deleteKey);
        sqlite3_finalize(deleteAll);
    }
};

namespace {

// Opening ends in one of three ways: a store, a file that is not a store we can use (moved aside
// and replaced), or a failure that a fresh file would not cure either (no folder, no permission).
enum class Outcome { Opened, Unusable, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string cause;
};

bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

Attempt Failure(sqlite3* db, int code) {
    return {IsCorruption(code) ? Outcome::Unusable : Outcome::Failed, Describe(db)};
}

// Runs one statement that returns at most one text row; `row` receives its first column.
int RunPragma(sqlite3* db, const char* sql, std::string* row = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (row) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *row = text ? reinterpret_cast<const char*>(text) : "";
        }
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

enum class TableShape { Missing, Ours, Other };

// Ours has the three columns we write, with `key` as its primary key: the UPSERT relies on that
// key's uniqueness.
TableShape ShapeOfPrefs(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &statement, nullptr) != SQLITE_OK)
        return TableShape::Other;
    bool any = false, key = false, intColumn = false, strColumn = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        any = true;
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (name == "key") key = sqlite3_column_int(statement, 1) == 1;
        if (name == "int") intColumn = true;
        if (name == "str") strColumn = true;
    }
    sqlite3_finalize(statement);
    if (!any) return TableShape::Missing;
    return key && intColumn && strColumn ? TableShape::Ours : TableShape::Other;
}

Attempt Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code == SQLITE_OK) return {Outcome::Opened, ""};
    return Failure(db, code);
}

// One try at opening `file` as a store; on success `db`, `statements` and `values` are filled in.
Attempt TryOpen(const std::filesystem::path& file, sqlite3*& db, SqlitePreferenceStore::Statements& statements,
                MemoryPreferenceStore& values) {
    int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game on the same folder may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 100);

    // Everything is checked before anything is written, so a file we move aside keeps the bytes
    // it had. SQLite reads the header lazily: this first statement is where garbage shows itself.
    std::string check;
    code = RunPragma(db, "PRAGMA quick_check", &check);
    if (code != SQLITE_OK) return Failure(db, code);
    if (check != "ok") return {Outcome::Unusable, "integrity check: " + check};
    if (ShapeOfPrefs(db) == TableShape::Other)
        return {Outcome::Unusable, "table prefs lacks the columns key (primary key), int and str"};

    std::string mode;
    code = RunPragma(db, "PRAGMA journal_mode=WAL", &mode);
    if (code != SQLITE_OK && IsCorruption(code)) return Failure(db, code);
    if (code != SQLITE_OK || mode != "wal")
        Log::Warning("PreferenceStore: " + file.string() + " stays in journal mode '" + mode + "' (" + Describe(db) +
                     ")");
    // In WAL mode a commit has handed its pages to the kernel (write() on the -wal file) before
    // sqlite3_step returns, so a killed or crashed process loses no write that returned: the
    // kernel still writes those pages out, and the next open replays the log. NORMAL skips the
    // fsync per commit; only a power cut or kernel crash can then drop the last commits, and
    // even that never corrupts the file. FULL would add an fsync to every setter (milliseconds
    // on phone flash) on the main thread, which the frame budget cannot afford.
    RunPragma(db, "PRAGMA synchronous=NORMAL");

    code = RunPragma(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT)");
    if (code != SQLITE_OK) return Failure(db, code);

    for (auto [sql, statement] : {
             std::pair{"INSERT INTO prefs(key, int, str) VALUES(?1, ?2, NULL) "
                       "ON CONFLICT(key) DO UPDATE SET int = excluded.int, str = NULL",
                       &statements.upsertInt},
             std::pair{"INSERT INTO prefs(key, int, str) VALUES(?1, NULL, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET int = NULL, str = excluded.str",
                       &statements.upsertString},
             std::pair{"DELETE FROM prefs WHERE key = ?1", &statements.deleteKey},
             std::pair{"DELETE FROM prefs", &statements.deleteAll},
         }) {
        if (Attempt prepared = Prepare(db, sql, statement); prepared.outcome != Outcome::Opened) return prepared;
    }
    code = SqliteRows::Load(db, file, values);
    if (code != SQLITE_DONE) return Failure(db, code);
    return {Outcome::Opened, ""};
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Moves the unusable file and its log files out of the way, keeping them for a post-mortem.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string base = ".corrupt-" + std::to_string(seconds);
    std::error_code error;
    for (int n = 1; std::filesystem::exists(WithSuffix(file, base), error); ++n)
        base = ".corrupt-" + std::to_string(seconds) + "-" + std::to_string(n);
    aside = WithSuffix(file, base);
    std::filesystem::rename(file, aside, error);
    if (error) return false;
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, companion);
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, WithSuffix(aside, companion), ignored);
            if (ignored) std::filesystem::remove(from, ignored);
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            Log::Error("PreferenceStore: cannot create the folder of " + file.string() + ": " + error.message());
            return nullptr;
        }
    }
    // What still read from a file that failed its check, for the fresh store that replaces it.
    MemoryPreferenceStore salvaged;
    std::string unusable;
    for (int round = 0; round < 2; ++round) {
        sqlite3* db = nullptr;
        auto statements = std::make_unique<Statements>();
        MemoryPreferenceStore values;
        const Attempt attempt = TryOpen(file, db, *statements, values);
        if (attempt.outcome == Outcome::Opened) {
            std::unique_ptr<SqlitePreferenceStore> store(
                new SqlitePreferenceStore(file, db, std::move(statements), std::move(values)));
            if (round == 1) {
                store->Adopt(salvaged);
                Log::Error("PreferenceStore: " + file.string() + " is not a usable store (" + unusable + "); " +
                           std::to_string(salvaged.Count()) + " of its rows still read and were kept in a fresh store");
            }
            return store;
        }
        statements.reset();
        if (attempt.outcome == Outcome::Failed || round == 1) {
            sqlite3_close(db);
            if (round == 1) {
                Log::Error("PreferenceStore: " + file.string() + " is not a usable store (" + unusable +
                           ") and no fresh store opens in its place: " + attempt.cause);
                return nullptr;
            }
            if (auto store = OpenReadOnly(file, attempt.cause)) return store;
            Log::Error("PreferenceStore: cannot open " + file.string() + ": " + attempt.cause);
            return nullptr;
        }
        // Read before the file moves: the rows that still read are the player's progress.
        SqliteRows::Salvage(file, salvaged);
        // Moved while the connection is still open: closing the last connection deletes the
        // -wal file by name, and that log may hold the newest writes of whatever the file was.
        std::filesystem::path aside;
        const bool moved = MoveAside(file, aside);
        sqlite3_close(db);
        if (!moved) {
            Log::Error("PreferenceStore: " + file.string() + " is not a usable store (" + attempt.cause +
                       ") and cannot be moved aside");
            return nullptr;
        }
        unusable = attempt.cause + "; moved it to " + aside.string();
    }
    return nullptr;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(const std::filesystem::path& file,
                                                                           const std::string& cause) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;  // nothing saved to play with
    MemoryPreferenceStore values;
    std::string readCause;
    if (!SqliteRows::ReadOnly(file, values, readCause)) return nullptr;
    Log::Warning("PreferenceStore: " + file.string() + " cannot be written (" + cause +
                 "); playing on its saved values, but progress will not be kept");
    return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(file, nullptr, nullptr, std::move(values)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file_, sqlite3* db_,
                                             std::unique_ptr<Statements> statements_, MemoryPreferenceStore values)
    : file(std::move(file_)), db(db_), statements(std::move(statements_)), cache(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    statements.reset();
    // Closing no connection is a no-op, so a read-only store needs no case of its own.
    // The last connection to close checkpoints the log into the main file and removes it.
    sqlite3_close(db);
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return cache.GetInt(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache.GetString(key, defaultValue);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return cache.HasKey(key); }

// Read-only (no connection): the session plays on in memory, as the one warning at opening said.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    cache.SetInt(key, value);
    if (db && Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    cache.SetString(key, value);
    if (db && Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    if (db && Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::DeleteAll() {
    cache.DeleteAll();
    unsaved.clear();
    if (db) clearUnsaved = !Step(statements->deleteAll, "the removal of every key", true);
}

bool SqlitePreferenceStore::SetMany(std::span<const Write> writes) {
    if (writes.empty()) return true;
    for (const Write& write : writes) {
        if (const int* number = std::get_if<int>(&write.value))
            cache.SetInt(write.key, *number);
        else
            cache.SetString(write.key, std::get<std::string>(write.value));
    }
    // Read-only: kept for the session, as the warning at opening said, but not stored.
    if (!db) return false;
    bool saved = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Write& write : writes) saved = saved && Save(write.key, false);
    saved = sqlite3_exec(db, saved ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && saved;
    if (saved) {
        RetryUnsaved();
        return true;
    }
    // A rolled-back statement may have left its key marked as saved: all of them go again together.
    std::string names;
    for (const Write& write : writes) {
        unsaved.insert(write.key);
        names += (names.empty() ? "'" : ", '") + write.key + "'";
    }
    Log::Error("PreferenceStore: could not save " + names + " in " + file.string() +
               "; the values are kept for this session and saved with the next write that succeeds");
    return false;
}

bool SqlitePreferenceStore::Flush() {
    if (!db) return false;
    RetryUnsaved();
    if (unsaved.empty() && !clearUnsaved) return true;
    Log::Warning("PreferenceStore: " + std::to_string(unsaved.size()) + " values could still not be saved in " +
                 file.string() + "; they are kept for this session");
    return false;
}

void SqlitePreferenceStore::Adopt(const MemoryPreferenceStore& values) {
    if (values.Count() == 0) return;
    const std::vector<std::string> keys = values.Keys();
    for (const std::string& key : keys) {
        const MemoryPreferenceStore::Value* value = values.Find(key);
        if (const int* number = std::get_if<int>(value))
            cache.SetInt(key, *number);
        else
            cache.SetString(key, std::get<std::string>(*value));
    }
    // One commit for all of them; whatever does not reach the file is retried like any failed write.
    bool saved = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const std::string& key : keys) saved = Save(key, false) && saved;
    saved = sqlite3_exec(db, saved ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && saved;
    if (!saved) {
        for (const std::string& key : keys) unsaved.insert(key);
        Log::Error("PreferenceStore: could not save the rows kept from the old store in " + file.string() +
                   "; they are kept for this session and saved with the next write that succeeds");
    }
}

bool SqlitePreferenceStore::Save(const std::string& key, bool report) {
    sqlite3_stmt* statement = nullptr;
    const MemoryPreferenceStore::Value* value = cache.Find(key);
    if (!value) {
        statement = statements->deleteKey;
    } else if (const int* number = std::get_if<int>(value)) {
        statement = statements->upsertInt;
        sqlite3_bind_int(statement, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(*value);
        statement = statements->upsertString;
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool saved = Step(statement, "'" + key + "'", report);
    if (saved)
        unsaved.erase(key);
    else
        unsaved.insert(key);
    return saved;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement, const std::string& what, bool report) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (code == SQLITE_DONE) return true;
    if (report)
        Log::Error("PreferenceStore: could not save " + what + " in " + file.string() + ": " + sqlite3_errstr(code) +
                   "; the value is kept for this session only");
    return false;
}

void SqlitePreferenceStore::RetryUnsaved() {
    if (clearUnsaved) {
        if (!Step(statements->deleteAll, "", false)) return;
        clearUnsaved = false;
        for (const std::string& key : cache.Keys()) unsaved.insert(key);
    }
    // Copied first: Save edits the set as it goes.
    const std::vector<std::string> pending(unsaved.begin(), unsaved.end());
    for (const std::string& key : pending)
        if (!Save(key, false)) return;
}

}  // namespace Engine
