#include "engine/platform/PreferenceStore.h"

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace Engine {

std::unique_ptr<PreferenceStore> PreferenceStore::OpenSqlite(const std::filesystem::path& file) {
    return SqlitePreferenceStore::Open(file);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace Engine
