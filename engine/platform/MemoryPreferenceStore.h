#pragma once
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace Engine {

// Keys and values held in memory. It is the store of tests and of a session whose disk refused
// every store, and it is the read side of the SQLite store: reads never touch the disk.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    bool HasKey(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    std::size_t Count() const { return values.size(); }
    std::vector<std::string> Keys() const;
    // The value of `key`, or null; valid until the next change of the store.
    const Value* Find(const std::string& key) const;

private:
    std::unordered_map<std::string, Value> values;
};

}  // namespace Engine
