#pragma once
#include "progression/tools/ToolItemType.h"

namespace DataCore {
class DataBaseManager;
}

namespace CoreUI {

// What the player has of each tool kind, in one place: how many there are, which are owned, which is
// equipped, and how a tool is unlocked and equipped. Everything is read from and written to the
// DataBaseManager it is given; kinds other than forms, files and drills have nothing.
class ToolInventory {
public:
    explicit ToolInventory(DataCore::DataBaseManager& db) : database(db) {}

    // 9 forms, 8 files, 7 drills; 0 for any other kind.
    static int Total(ToolItemType type);
    static bool IsTool(ToolItemType type) { return Total(type) > 0; }

    // The game day from which tool `id` can be unlocked; 0 for tools owned from the start.
    int UnlockDay(int id) const;
    // Owned from the start (unlock day 0) or unlocked since.
    bool IsOwned(ToolItemType type, int id) const;
    bool IsUnlockedFlag(ToolItemType type, int id) const;
    int OwnedCount(ToolItemType type) const;
    // The equipped id, -1 for kinds that have none.
    int Equipped(ToolItemType type) const;
    // Marks the tool unlocked and equips it; returns the id equipped before (-1 for other kinds).
    int UnlockAndEquip(ToolItemType type, int id);

private:
    DataCore::DataBaseManager& database;
};

}  // namespace CoreUI
