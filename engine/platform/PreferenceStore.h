#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace Engine {

// The game's whole memory: a key-value store where each key holds an integer or a string.
// Every setter is committed before it returns, so a killed process loses nothing it was told.
// Reads of a missing key (or a key of the other kind) return the caller's default. A setter
// replaces the key's value whatever its kind was. A write the disk refuses (full, read-only,
// locked) is logged naming the key; the value stays readable for the session and is written
// again after the next write that succeeds. Main thread only.
class PreferenceStore {
public:
    using Value = std::variant<int, std::string>;
    // One key and the value it is to hold, for SetMany.
    struct Write {
        std::string key;
        Value value;
    };

    virtual ~PreferenceStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Values that only make sense together (a served customer and the pay she is owed), committed
    // as one: a process killed at any moment finds all of them stored or none. True when they
    // reached the store's disk (or the store keeps nothing on disk); false when the disk refused
    // them, so a caller can hold back whatever reports them as stored (an analytics event).
    virtual bool SetMany(std::span<const Write> writes);
    // Stores now whatever the disk refused earlier (the app going to the background or being
    // ended is the last sure moment). True when nothing is left unstored.
    virtual bool Flush() { return true; }

    // The store on SQLite at `file` (created with its folder when missing). A file that cannot be
    // read as a store is moved aside (to `file` + ".corrupt-<time>") and a fresh store starts with
    // every row of it that still read, with one logged error saying how many. A file that exists
    // but cannot be written (read-only folder, full disk) still gives its values: the store then
    // keeps what the session writes in memory only, and one warning says so. Returns null only when
    // no store can be opened or read at all.
    static std::unique_ptr<PreferenceStore> OpenSqlite(const std::filesystem::path& file);
    // A store that lives in memory only (tests, and the fallback when the disk refuses).
    static std::unique_ptr<PreferenceStore> InMemory();
};

}  // namespace Engine
