// Buying a parlour level: the price tables, what a purchase may and may not do, and that coins and
// level reach the store together.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/database/DataBaseManager.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace DataCore {
namespace {

using CoreUI::FurnitureUpgradeType;
using Payment = DataBaseManager::FurniturePayment;

class FurnitureUpgradeTest : public testing::Test {
protected:
    // The world is one process-wide object, so it is reset on both sides of a test; otherwise what
    // one test left there would reach the next.
    void SetUp() override { Engine::World::Get().Reset(); }
    void TearDown() override { Engine::World::Get().Reset(); }

    // gtest builds a new fixture for each test, so the store starts empty every time. The managers
    // take it by reference, and as a fixture member it outlives the ones declared inside the test
    // bodies.
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
};

const char* NameOf(FurnitureUpgradeType type) {
    switch (type) {
        case FurnitureUpgradeType::Wall: return "wall";
        case FurnitureUpgradeType::Floor: return "floor";
        case FurnitureUpgradeType::Interior: return "interior";
    }
    return "?";
}

// Puts a track straight at a level through its setter, with no price asked, so a test can choose
// its starting point.
void StoreLevel(DataBaseManager& db, FurnitureUpgradeType type, int level) {
    switch (type) {
        case FurnitureUpgradeType::Wall: db.SetFurnitureWallId(level); break;
        case FurnitureUpgradeType::Floor: db.SetFurnitureFloorId(level); break;
        case FurnitureUpgradeType::Interior: db.SetFurnitureInteriorId(level); break;
    }
}

// A negative level is priced like level 0: floor -3 gives 70, the same as floor 0. From level 5 up
// the answer is -1, which must stay distinct from 0, since a price of 0 is a level that can be
// bought for nothing.
TEST_F(FurnitureUpgradeTest, TheNextPriceIsTheTableEntryAfterTheLevel) {
    DataBaseManager db(*store);
    struct Case {
        FurnitureUpgradeType type;
        int level, price;
    };
    // The first wall level is free; the last level of a track has nothing after it.
    for (const Case c : {Case{FurnitureUpgradeType::Wall, 0, 0}, Case{FurnitureUpgradeType::Floor, 0, 70},
                         Case{FurnitureUpgradeType::Interior, 0, 110}, Case{FurnitureUpgradeType::Wall, 1, 370},
                         Case{FurnitureUpgradeType::Floor, 3, 850}, Case{FurnitureUpgradeType::Interior, 4, 2000},
                         Case{FurnitureUpgradeType::Wall, 5, -1}, Case{FurnitureUpgradeType::Interior, 9, -1},
                         Case{FurnitureUpgradeType::Floor, -3, 70}})
        EXPECT_EQ(db.NextFurnitureCost(c.type, c.level), c.price) << NameOf(c.type) << " level " << c.level;
    // This is the same 5 at which the wall case above first has no next price.
    EXPECT_EQ(db.MaxFurnitureLevel(), 5);
}

struct PurchaseCase {
    const char* name;
    FurnitureUpgradeType type;
    int level, money;
    Payment payment;
    int shownLevel;  // the level the button was drawn for
    bool done;
    // The coins taken, not the price: 0 for a refusal, a free level or one got by advertisement.
    // That is why done is checked separately.
    int levelAfter, moneyAfter, paid;
};

class Purchase : public FurnitureUpgradeTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, TakesThePriceAndRaisesTheLevelOrLeavesBothAlone) {
    const PurchaseCase c = GetParam();
    DataBaseManager db(*store);
    // Every track starts at 2 so that a purchase landing on the wrong track shows up below. The
    // tested track gets its own level afterwards; in the other order it would be put back to 2.
    for (const FurnitureUpgradeType type : CoreUI::ALL_FURNITURE_UPGRADE_TYPES) StoreLevel(db, type, 2);
    StoreLevel(db, c.type, c.level);
    db.SetMoney(c.money);

    const DataBaseManager::FurnitureUpgrade result = db.UpgradeFurniture(c.type, c.shownLevel, c.payment);
    EXPECT_EQ(result.done, c.done);
    EXPECT_EQ(result.paid, c.paid);
    EXPECT_EQ(db.GetFurnitureLevel(c.type), c.levelAfter);
    EXPECT_EQ(db.GetMoney(), c.moneyAfter);
    // The result has to agree with the manager after a refusal too, when it reports the unchanged
    // level and money.
    EXPECT_EQ(result.level, c.levelAfter);
    EXPECT_EQ(result.money, c.moneyAfter);
    for (const FurnitureUpgradeType other : CoreUI::ALL_FURNITURE_UPGRADE_TYPES) {
        if (other == c.type) continue;
        EXPECT_EQ(db.GetFurnitureLevel(other), 2) << "only its own track moves";
    }
}

// Coins need at least the price, and an advertisement is accepted just when the coins fall short.
// Interior level 1 costs 110, so 20 coins allow the advertisement and 110 refuse it. A free level
// is never short, so it refuses the advertisement even with 0 coins.
INSTANTIATE_TEST_SUITE_P(
    Cases, Purchase,
    testing::Values(
        PurchaseCase{"FreeWallWithNoCoins", FurnitureUpgradeType::Wall, 0, 0, Payment::Coins, 0, true, 1, 0, 0},
        PurchaseCase{"ExactMoneyLeavesNothing", FurnitureUpgradeType::Floor, 0, 70, Payment::Coins, 0, true, 1, 0, 70},
        PurchaseCase{"OneCoinShort", FurnitureUpgradeType::Floor, 0, 69, Payment::Coins, 0, false, 0, 69, 0},
        PurchaseCase{"ChangeIsKept", FurnitureUpgradeType::Interior, 1, 1000, Payment::Coins, 1, true, 2, 650, 350},
        PurchaseCase{"ToTheHighestLevel", FurnitureUpgradeType::Wall, 4, 1700, Payment::Coins, 4, true, 5, 0, 1700},
        PurchaseCase{"NothingPastTheHighest", FurnitureUpgradeType::Wall, 5, 99999, Payment::Coins, 5, false, 5, 99999,
                     0},
        PurchaseCase{"AnAdvertisementForWhatCannotBePaid", FurnitureUpgradeType::Interior, 0, 20, Payment::Advertisement,
                     0, true, 1, 20, 0},
        PurchaseCase{"NoAdvertisementForWhatCanBePaid", FurnitureUpgradeType::Interior, 0, 110, Payment::Advertisement,
                     0, false, 0, 110, 0},
        PurchaseCase{"NoAdvertisementForAFreeLevel", FurnitureUpgradeType::Wall, 0, 0, Payment::Advertisement, 0, false,
                     0, 0, 0},
        PurchaseCase{"NoAdvertisementPastTheHighest", FurnitureUpgradeType::Floor, 5, 0, Payment::Advertisement, 5,
                     false, 5, 0, 0},
        // A button still drawn for the level before (a second tap, a late answer) charges nothing.
        PurchaseCase{"AStaleButtonChargesNothing", FurnitureUpgradeType::Floor, 1, 5000, Payment::Coins, 0, false, 1,
                     5000, 0},
        PurchaseCase{"AStaleAdvertisementGivesNothing", FurnitureUpgradeType::Floor, 1, 0, Payment::Advertisement, 0,
                     false, 1, 0, 0}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return info.param.name; });

TEST_F(FurnitureUpgradeTest, ADoubledPurchaseOfOneLevelChargesOnce) {
    DataBaseManager db(*store);
    db.SetMoney(1000);
    EXPECT_TRUE(db.UpgradeFurniture(FurnitureUpgradeType::Floor, 0, Payment::Coins).done);
    // The second call still names level 0 while the floor is already at 1, so it is refused. Only
    // the first price is taken: 1000 - 70 = 930.
    EXPECT_FALSE(db.UpgradeFurniture(FurnitureUpgradeType::Floor, 0, Payment::Coins).done);
    EXPECT_EQ(db.GetMoney(), 930);
    EXPECT_EQ(db.GetFurnitureFloorId(), 1);
}

// The store as a game killed at a chosen moment leaves it: writes go through to SQLite until the
// budget of commits is spent, and the next one never happens.
class KilledStore : public Engine::PreferenceStore {
public:
    // A type of its own lets the test catch the simulated kill alone; another exception would
    // still fail the test.
    struct Killed : std::runtime_error {
        Killed() : std::runtime_error("killed") {}
    };
    // Holds the disk store by reference, so that store must outlive this one.
    KilledStore(Engine::PreferenceStore& disk, int commits) : inner(disk), budget(commits) {}

    // Reads pass straight through and cost nothing from the budget.
    int GetInt(const std::string& key, int defaultValue) const override { return inner.GetInt(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        return inner.GetString(key, defaultValue);
    }
    bool HasKey(const std::string& key) const override { return inner.HasKey(key); }
    void SetInt(const std::string& key, int value) override {
        // Counted before the write is passed on, so the write that hits the limit never reaches
        // the disk. The other writing methods keep the same order.
        Commit();
        inner.SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        Commit();
        inner.SetString(key, value);
    }
    bool SetMany(std::span<const Write> writes) override {
        // One commit however many values are in the batch, so values written together are stored
        // together or not at all.
        Commit();
        return inner.SetMany(writes);
    }
    void DeleteKey(const std::string& key) override {
        Commit();
        inner.DeleteKey(key);
    }
    void DeleteAll() override {
        Commit();
        inner.DeleteAll();
    }

private:
    void Commit() {
        // Tested before it is lowered: a budget of 1 lets the first write through and throws on
        // the second, and a budget of 0 throws on the first.
        if (budget-- <= 0) throw Killed();
    }
    Engine::PreferenceStore& inner;
    int budget;
};

// Killed after every possible number of commits, the relaunched game holds either the coins or the
// level: coins kept plus the price of every level gained is what the player had.
TEST_F(FurnitureUpgradeTest, AKillDuringAPurchaseNeverLosesCoins) {
    Testing::TempFolder folder("furniture-kill");
    for (int commits = 0; commits <= 3; ++commits) {
        SCOPED_TRACE(std::to_string(commits) + " commits before the kill");
        // Each round has its own file, so a purchase finished in one round cannot change the
        // starting values of the next.
        const auto file = folder / ("prefs-" + std::to_string(commits) + ".db");
        {
            std::unique_ptr<Engine::PreferenceStore> disk = Engine::PreferenceStore::OpenSqlite(file);
            ASSERT_TRUE(disk);
            // Written to the disk store directly, so the setup spends none of the budget. The next
            // interior level costs 350, which 500 coins cover.
            disk->SetInt("PLAYER_MONEY_PINAVELI", 500);
            disk->SetInt("FURNITURE_INTERIOR_ID_PINAVELI", 1);
            KilledStore dying(*disk, commits);
            // Built outside the try block: a write during construction would throw past it when
            // the budget is 0 and fail the test.
            DataBaseManager db(dying);
            try {
                db.UpgradeFurniture(FurnitureUpgradeType::Interior, 1, Payment::Coins);
            } catch (const KilledStore::Killed&) {
            }
            // Reset while the manager and its stores still exist. The closing brace then destroys
            // them in reverse order, before the file is opened again.
            Engine::World::Get().Reset();
        }
        std::unique_ptr<Engine::PreferenceStore> relaunched = Engine::PreferenceStore::OpenSqlite(file);
        ASSERT_TRUE(relaunched);
        DataBaseManager db(*relaunched);
        const int level = db.GetFurnitureInteriorId();
        ASSERT_TRUE(level == 1 || level == 2);
        // Level 1 must come with 500 coins and level 2 with 150, as 150 + 350 = 500. Coins taken
        // without the level would give 150, and a level without payment 850.
        EXPECT_EQ(db.GetMoney() + (level == 2 ? 350 : 0), 500);
        Engine::World::Get().Reset();
    }
}

}  // namespace
}  // namespace DataCore
