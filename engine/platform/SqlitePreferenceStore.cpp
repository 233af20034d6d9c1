#include "engine/platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/base/Log.h"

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

Attempt LoadRows(sqlite3* db, const std::filesystem::path& file, MemoryPreferenceStore& values) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, int, str FROM prefs", -1, &statement, nullptr);
    if (code != SQLITE_OK) return Failure(db, code);
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(statement, 0);
        if (!keyText) continue;
        const std::string key = reinterpret_cast<const char*>(keyText);
        if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
            const std::int64_t value = sqlite3_column_int64(statement, 1);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Log::Warning("PreferenceStore: " + file.string() + ": key '" + key + "' holds " +
                             std::to_string(value) + ", beyond a 32-bit integer; it reads as missing");
                continue;
            }
            values.SetInt(key, static_cast<int>(value));
        } else if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
            const unsigned char* text = sqlite3_column_text(statement, 2);
            const int size = sqlite3_column_bytes(statement, 2);
            values.SetString(key, std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)));
        }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return Failure(db, code);
    return {Outcome::Opened, ""};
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
        Log::Warning("PreferenceStore: " + file.string() + " stays in journal mode '" + mode + "' (" + Describe(db) + ")");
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
    return LoadRows(db, file, values);
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Moves the unusable file and its log files out of the way, keeping them for a post-mortem.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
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
    for (int round = 0; round < 2; ++round) {
        sqlite3* db = nullptr;
        auto statements = std::make_unique<Statements>();
        MemoryPreferenceStore values;
        const Attempt attempt = TryOpen(file, db, *statements, values);
        if (attempt.outcome == Outcome::Opened)
            return std::unique_ptr<SqlitePreferenceStore>(
                new SqlitePreferenceStore(file, db, std::move(statements), std::move(values)));
        statements.reset();
        if (attempt.outcome == Outcome::Failed || round == 1) {
            sqlite3_close(db);
            Log::Error("PreferenceStore: cannot open " + file.string() + ": " + attempt.cause);
            return nullptr;
        }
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
        Log::Error("PreferenceStore: " + file.string() + " is not a usable store (" + attempt.cause +
                   "); moved it to " + aside.string() + " and started a fresh store");
    }
    return nullptr;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file_, sqlite3* db_,
                                             std::unique_ptr<Statements> statements_, MemoryPreferenceStore values)
    : file(std::move(file_)), db(db_), statements(std::move(statements_)), cache(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    statements.reset();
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

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    cache.SetInt(key, value);
    if (Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    cache.SetString(key, value);
    if (Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    cache.DeleteKey(key);
    if (Save(key, true)) RetryUnsaved();
}

void SqlitePreferenceStore::DeleteAll() {
    cache.DeleteAll();
    unsaved.clear();
    clearUnsaved = !Step(statements->deleteAll, "the removal of every key", true);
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
    if (saved) unsaved.erase(key);
    else unsaved.insert(key);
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
