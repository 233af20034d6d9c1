/*
 * Answers from one hash map of variants. A getter returns the stored value only if it has the type
 * asked for; a missing key and a value of another type both give the default, and nothing is
 * converted. A setter replaces whatever the key held, its type included.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // After SetString("k", "5"), GetInt("k", 7) returns 7, although HasKey("k") is true.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values.contains(key); }

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { values[key] = value; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values.clear(); }

// Returns copies, in the map's unspecified order; sort them where the order matters.
std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

}  // namespace Engine
