/*
 * Turns a tool kind into the matching form, file or drill call on the database, for counting,
 * ownership, equipping and unlocking. It holds no state but the database reference, so callers
 * build one on the spot for a single question. Ids start at 1, and a kind without tools gets a
 * neutral answer: 0, false or -1.
 */
#include "progression/tools/ToolInventory.h"

#include "core/data/Config.h"
#include "core/database/DataBaseManager.h"

namespace CoreUI {

int ToolInventory::Total(ToolItemType type) {
    switch (type) {
        case ToolItemType::Form: return CONFIG::AMOUNT_FORM;
        case ToolItemType::File: return CONFIG::AMOUNT_FILE;
        case ToolItemType::Drill: return CONFIG::AMOUNT_DRILL;
        default: return 0;
    }
}

// Ids start at 1 and the list at 0, so id 3 reads days[2]. The kind is not asked for: form 3 and
// drill 3 share one day. An id outside the list gives 0, the same answer as a tool owned from the
// start.
int ToolInventory::UnlockDay(int id) const {
    const auto& days = database.toolDayUnlocks;
    if (id < 1 || id > static_cast<int>(days.size())) return 0;
    return days[static_cast<std::size_t>(id - 1)];
}

// Reads the stored flag alone. A tool with unlock day 0 can be owned without it, so a caller has
// to look at UnlockDay as well, as ToolItem::SetData does.
bool ToolInventory::IsUnlockedFlag(ToolItemType type, int id) const {
    switch (type) {
        case ToolItemType::Form: return database.GetUnlockedForm(id) == 1;
        case ToolItemType::File: return database.GetUnlockedFile(id) == 1;
        case ToolItemType::Drill: return database.GetUnlockedDrill(id) == 1;
        default: return false;
    }
}

bool ToolInventory::IsOwned(ToolItemType type, int id) const {
    switch (type) {
        case ToolItemType::Form: return database.IsFormOwned(id);
        case ToolItemType::File: return database.IsFileOwned(id);
        case ToolItemType::Drill: return database.IsDrillOwned(id);
        default: return false;
    }
}

int ToolInventory::OwnedCount(ToolItemType type) const {
    int owned = 0;
    for (int id = 1; id <= Total(type); ++id)
        if (IsOwned(type, id)) ++owned;
    return owned;
}

int ToolInventory::Equipped(ToolItemType type) const {
    switch (type) {
        case ToolItemType::Form: return database.GetCurrentFormId();
        case ToolItemType::File: return database.GetCurrentFileId();
        case ToolItemType::Drill: return database.GetCurrentDrillId();
        default: return -1;
    }
}

int ToolInventory::UnlockAndEquip(ToolItemType type, int id) {
    // Read before the writes below, which replace it. With form 2 equipped, unlocking form 5
    // returns 2, so the caller knows which row loses its frame; an id out of range also returns 2
    // but writes nothing.
    const int lastId = Equipped(type);
    if (id < 1 || id > Total(type)) return lastId;
    switch (type) {
        case ToolItemType::Form:
            database.SetUnlockedForm(id);
            database.SetCurrentFormId(id);
            break;
        case ToolItemType::File:
            database.SetUnlockedFile(id);
            database.SetCurrentFileId(id);
            break;
        case ToolItemType::Drill:
            database.SetUnlockedDrill(id);
            database.SetCurrentDrillId(id);
            break;
        default: break;
    }
    return lastId;
}

}  // namespace CoreUI
