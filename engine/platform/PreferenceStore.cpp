#include "engine/platform/PreferenceStore.h"

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace Engine {

std::unique_ptr<PreferenceStore> PreferenceStore::OpenSqlite(const std::filesystem::path& file) {
    return SqlitePreferenceStore::Open(file);
}

// A store that commits nothing to disk has no half-done state to fear: one value after another.
bool PreferenceStore::SetMany(std::span<const Write> writes) {
    for (const Write& write : writes) {
        if (const int* number = std::get_if<int>(&write.value))
            SetInt(write.key, *number);
        else
            SetString(write.key, std::get<std::string>(write.value));
    }
    return true;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace Engine
