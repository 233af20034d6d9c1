#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/platform/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preference store on one SQLite file with one table, prefs(key, int, str). All values are
// mirrored in memory, so reads cost a hash lookup; every setter is one autocommitted UPSERT.
class SqlitePreferenceStore : public PreferenceStore {
public:
    // A file that fails its check is replaced by a fresh store holding every row that still read
    // (one error says how many). A file that exists but cannot be written (a read-only folder, a
    // full disk) is read into a read-only store, with one warning that progress will not be kept.
    // Null (after a logged error) only when no store can be opened or read at all.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool SetMany(std::span<const Write> writes) override;
    bool Flush() override;

    const std::filesystem::path& File() const { return file; }
    // Its values read from a file it cannot write: what the session writes stays in memory.
    bool readOnly() const { return db == nullptr; }

    // The prepared statements, kept for the life of the store; defined where SQLite is included.
    struct Statements;

private:
    SqlitePreferenceStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<Statements> statements,
                          MemoryPreferenceStore values);
    static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::filesystem::path& file,
                                                               const std::string& cause);
    // Takes in the rows kept from an unusable file and saves them in one commit.
    void Adopt(const MemoryPreferenceStore& values);

    // Writes the cached state of `key` (its value, or its absence) to the file.
    // A failure is logged (naming the key) when `report` is set; retries stay quiet.
    bool Save(const std::string& key, bool report);
    bool Step(sqlite3_stmt* statement, const std::string& what, bool report);
    void RetryUnsaved();

    std::filesystem::path file;
    // Null for a read-only store.
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    MemoryPreferenceStore cache;
    // Keys whose last write failed: retried after the next write that succeeds, so a disk that
    // was full for a while loses nothing once it has room again.
    std::unordered_set<std::string> unsaved;
    // A DeleteAll that did not reach the file: the file is cleared and rewritten from memory on retry.
    bool clearUnsaved = false;
};

}  // namespace Engine
