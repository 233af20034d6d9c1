/*
 * Exercises DataBaseManager, the typed access to the player's saved state, over a preference store
 * held in memory. Most tests build a manager on the stack around the fixture's store, then compare
 * what the manager returns with the raw keys underneath, writing through one side and reading
 * through the other. The later tests put managers into the world as components, where Instance()
 * looks for them, or use one that has no store at all. Log output is captured where the number or
 * wording of messages is part of the behaviour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/database/DataBaseManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"

namespace DataCore {
namespace {

using Testing::LogCapture;

// GoogleTest builds a new fixture object for each test, so the store starts empty and nothing
// saved by one test reaches the next.
class DataBaseManagerTest : public testing::Test {
protected:
    // The scene holds the managers that Instance() can find; each test starts from an empty one.
    void SetUp() override { Engine::World::Get().Reset(); }
    // TearDown runs before the fixture's members are destroyed, so managers left in the world go
    // while the store they use still exists.
    void TearDown() override { Engine::World::Get().Reset(); }

    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
};

TEST_F(DataBaseManagerTest, AFreshStoreDescribesANewPlayer) {
    DataBaseManager db(*store);
    // Getters are wrapped in lambdas so that they run one by one in the loop below, each with a
    // label for the failure message.
    const std::pair<const char*, std::function<int()>> defaults[] = {
        {"money", [&] { return db.GetMoney(); }},
        {"sound", [&] { return db.GetSoundStatus(); }},
        {"music", [&] { return db.GetMusicStatus(); }},
        {"form", [&] { return db.GetCurrentFormId(); }},
        {"file", [&] { return db.GetCurrentFileId(); }},
        {"drill", [&] { return db.GetCurrentDrillId(); }},
        {"day", [&] { return db.GetGameDay(); }},
        {"customers today", [&] { return db.GetCurrentCustomerToday(); }},
        {"current customer", [&] { return db.GetCustomerIDToday(); }},
        {"wall", [&] { return db.GetFurnitureWallId(); }},
        {"floor", [&] { return db.GetFurnitureFloorId(); }},
        {"interior", [&] { return db.GetFurnitureInteriorId(); }},
        {"saved images", [&] { return db.GetAmountSavedImage(); }},
        {"tutorial completed", [&] { return db.GetTutCompleted(); }},
        {"total customers", [&] { return db.GetTotalCustomer(); }},
        {"rate view", [&] { return db.GetRateViewStatus(); }},
        {"first app open", [&] { return db.GetFirstAppOpen(); }},
        {"tutorial index", [&] { return db.GetTutIndex(); }},
        {"request alternation", [&] { return db.GetOddOrEventRequest(); }},
        {"form 1 unlocked", [&] { return db.GetUnlockedForm(1); }},
        {"file 1 unlocked", [&] { return db.GetUnlockedFile(1); }},
        {"drill 1 unlocked", [&] { return db.GetUnlockedDrill(1); }},
        {"shape 1 used", [&] { return db.GetCheckUsedItem(true, 1); }},
        {"powder 1 used", [&] { return db.GetCheckUsedItem(false, 1); }},
    };
    // Listed in the order of the table above. The ones belong to sound, music, the three equipped
    // tools, the current customer and the tutorial index. Tool 1 is equipped although its unlocked
    // flag reads 0, so it needs no flag.
    const int expected[] = {0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    // Catches a row added to one table and not the other, but not two rows in a different order.
    static_assert(std::size(expected) == std::size(defaults));
    for (std::size_t i = 0; i < std::size(defaults); ++i)
        EXPECT_EQ(defaults[i].second(), expected[i]) << defaults[i].first;

    // Reading defaults writes nothing: the store stays empty until the game sets something.
    EXPECT_FALSE(store->HasKey("LIST_CUSTOMER_ID_TODAY_PINAVELI"));
    // Popping a list that was never stored works on the default one, 1_2_10_3_4_5_6: customer 1
    // goes and the rest is written, which creates the key.
    db.PopListCustomerIDToday();
    EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "2_10_3_4_5_6");
}

TEST_F(DataBaseManagerTest, ConstantTablesHoldThePrices) {
    DataBaseManager db(*store);
    EXPECT_EQ(db.wallCosts, (std::array<int, 6>{0, 0, 370, 530, 1060, 1700}));
    EXPECT_EQ(db.floorCosts, (std::array<int, 6>{0, 70, 350, 500, 850, 1100}));
    EXPECT_EQ(db.interiorCosts, (std::array<int, 6>{0, 110, 350, 590, 1400, 2000}));
    EXPECT_EQ(db.toolDayUnlocks, (std::array<int, 9>{0, 1, 2, 5, 6, 7, 10, 12, 14}));
}

// The stored key names are what survives an update of the game, so they are spelled out here.
TEST_F(DataBaseManagerTest, EverySetterWritesItsOwnKey) {
    DataBaseManager db(*store);
    // One row per setter: the call, the key it must write, the integer expected under that key,
    // and the getter that must return the same number.
    struct Case {
        std::function<void()> set;
        const char* key;
        int value;
        std::function<int()> get;
    };
    const Case cases[] = {
        {[&] { db.SetMoney(1234); }, "PLAYER_MONEY_PINAVELI", 1234, [&] { return db.GetMoney(); }},
        {[&] { db.SetSoundStatus(0); }, "SOUND_PINAVELI", 0, [&] { return db.GetSoundStatus(); }},
        {[&] { db.SetMusicStatus(0); }, "MUSIC_PINAVELI", 0, [&] { return db.GetMusicStatus(); }},
        // An equipped tool reads back only when it is owned.
        {[&] {
             // The flag has to be set as well, because form 4 without it would read back as 1.
             db.SetUnlockedForm(4);
             db.SetCurrentFormId(4);
         },
         "CURRENT_FORM_ID_PINAVELI", 4, [&] { return db.GetCurrentFormId(); }},
        {[&] {
             db.SetUnlockedFile(5);
             db.SetCurrentFileId(5);
         },
         "CURRENT_FILE_ID_PINAVELI", 5, [&] { return db.GetCurrentFileId(); }},
        {[&] {
             db.SetUnlockedDrill(6);
             db.SetCurrentDrillId(6);
         },
         "CURRENT_DRILL_ID_PINAVELI", 6, [&] { return db.GetCurrentDrillId(); }},
        {[&] { db.SetGameDay(9); }, "GAME_DAY_PINAVELI", 9, [&] { return db.GetGameDay(); }},
        {[&] { db.SetCurrentCustomerToday(2); }, "CURRENT_CUSTOMER_TODAY_PINAVELI", 2,
         [&] { return db.GetCurrentCustomerToday(); }},
        {[&] { db.SetUnlockedForm(3); }, "CHECK_UNLOCKED_FORM_ID_PINAVELI_3", 1, [&] { return db.GetUnlockedForm(3); }},
        {[&] { db.SetUnlockedFile(12); }, "CHECK_UNLOCKED_FILE_ID_PINAVELI_12", 1,
         [&] { return db.GetUnlockedFile(12); }},
        {[&] { db.SetUnlockedDrill(7); }, "CHECK_UNLOCKED_DRILL_ID_PINAVELI_7", 1,
         [&] { return db.GetUnlockedDrill(7); }},
        {[&] { db.SetCheckUsedItem(true, 5); }, "USED_SHAPE_5", 1, [&] { return db.GetCheckUsedItem(true, 5); }},
        {[&] { db.SetCheckUsedItem(false, 10); }, "USED_POWDER_10", 1, [&] { return db.GetCheckUsedItem(false, 10); }},
        {[&] { db.SetFurnitureWallId(2); }, "FURNITURE_WALL_ID_PINAVELI", 2, [&] { return db.GetFurnitureWallId(); }},
        {[&] { db.SetFurnitureFloorId(3); }, "FURNITURE_FLOOR_ID_PINAVELI", 3,
         [&] { return db.GetFurnitureFloorId(); }},
        {[&] { db.SetFurnitureInteriorId(4); }, "FURNITURE_INTERIOR_ID_PINAVELI", 4,
         [&] { return db.GetFurnitureInteriorId(); }},
        {[&] { db.SetAmountSavedImage(8); }, "AMOUNT_SAVED_IMAGE_PINAVELI", 8,
         [&] { return db.GetAmountSavedImage(); }},
        {[&] { db.SetTutCompleted(); }, "TUT_COMPLETED_PINAVELI", 1, [&] { return db.GetTutCompleted(); }},
        {[&] { db.SetTotalCustomer(41); }, "TOTAL_CUSTOMER_PINAVELI", 41, [&] { return db.GetTotalCustomer(); }},
        {[&] { db.SetRateViewStatus(1); }, "CHECK_RATE_VIEW_PINAVELI", 1, [&] { return db.GetRateViewStatus(); }},
        {[&] { db.SetFirstAppOpen(); }, "FIRST_APP_OPEN_PINAVELI", 1, [&] { return db.GetFirstAppOpen(); }},
        {[&] { db.SetTutIndex(5); }, "TUT_INDEX_PINAVELI", 5, [&] { return db.GetTutIndex(); }},
        {[&] { db.SetOddOrEventRequest(1); }, "ODD_OR_EVEN_REQUEST_PINAVELI", 1,
         [&] { return db.GetOddOrEventRequest(); }},
    };
    // Holds whatever the calls log; nothing is asserted about it here.
    LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Wiping the store before each row proves that this row's setter wrote the key. The
        // manager outlives the wipes, so its getters have to follow the store and not a remembered
        // value.
        store->DeleteAll();
        c.set();
        EXPECT_TRUE(store->HasKey(c.key));
        // The fallback -999 is no row's value, so a missing key cannot pass for a stored 0, as in
        // the sound and music rows.
        EXPECT_EQ(store->GetInt(c.key, -999), c.value);
        EXPECT_EQ(c.get(), c.value);
    }
}

// A stored equipped tool that is out of the catalogue or was never unlocked would leave its station
// without a tool on every launch; it reads as tool 1, with one warning naming the key however often
// it is read.
TEST_F(DataBaseManagerTest, AnEquippedToolThatIsNotOwnedReadsAsTheFirst) {
    using Getter = int (DataBaseManager::*)() const;
    // `unlocked` says whether the flag of the stored id is set too, which separates an id outside
    // the catalogue from one that is merely not owned.
    struct Case {
        const char* key;
        const char* unlockedPrefix;
        Getter get;
        int stored;
        bool unlocked;
        int expected;
    };
    const char* form = "CURRENT_FORM_ID_PINAVELI";
    const char* formFlag = "CHECK_UNLOCKED_FORM_ID_PINAVELI_";
    const char* file = "CURRENT_FILE_ID_PINAVELI";
    const char* fileFlag = "CHECK_UNLOCKED_FILE_ID_PINAVELI_";
    const char* drill = "CURRENT_DRILL_ID_PINAVELI";
    const char* drillFlag = "CHECK_UNLOCKED_DRILL_ID_PINAVELI_";
    const Getter getForm = &DataBaseManager::GetCurrentFormId;
    const Getter getFile = &DataBaseManager::GetCurrentFileId;
    const Getter getDrill = &DataBaseManager::GetCurrentDrillId;
    // The highest accepted ids are 9 for forms, 8 for files and 7 for drills. One above each is
    // rejected even with its flag set: form 10 reads as 1, form 9 as 9. An id inside the range
    // still needs its flag, so form 3 without one reads as 1.
    const Case cases[] = {
        {form, formFlag, getForm, 0, false, 1},    {form, formFlag, getForm, -1, false, 1},
        {form, formFlag, getForm, 99, true, 1},    {form, formFlag, getForm, 10, true, 1},
        {form, formFlag, getForm, 3, false, 1},    {form, formFlag, getForm, 9, true, 9},
        {file, fileFlag, getFile, 9, true, 1},     {file, fileFlag, getFile, 2, false, 1},
        {file, fileFlag, getFile, 8, true, 8},     {drill, drillFlag, getDrill, 8, true, 1},
        {drill, drillFlag, getDrill, 0, false, 1}, {drill, drillFlag, getDrill, 7, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        store->DeleteAll();
        store->SetInt(c.key, c.stored);
        if (c.unlocked) store->SetInt(c.unlockedPrefix + std::to_string(c.stored), 1);
        // A new manager for each row starts with no warning given, so an earlier row on the same
        // key cannot use up the one expected here. The capture opens after construction and counts
        // what the reads log.
        DataBaseManager db(*store);
        LogCapture log;
        EXPECT_EQ((db.*c.get)(), c.expected);
        // The second read must give the same answer without a second warning.
        EXPECT_EQ((db.*c.get)(), c.expected);
        // No rejected row stores 1, the fallback, so a result that differs from the stored number
        // marks exactly the rejected rows.
        const bool bad = c.expected != c.stored;
        ASSERT_EQ(log.warnings.size(), bad ? 1u : 0u);
        if (bad) {
            EXPECT_NE(log.warnings[0].find(c.key), std::string::npos) << log.warnings[0];
        }
    }
}

// Id 30 guards against matching by prefix, since its key begins with the whole key of id 3. The
// other zeros show that forms and files, and shapes and powders, keep separate flags for the same
// id.
TEST_F(DataBaseManagerTest, PerIdFlagsReadTheirOwnKeyOnly) {
    DataBaseManager db(*store);
    store->SetInt("CHECK_UNLOCKED_FORM_ID_PINAVELI_3", 1);
    store->SetInt("USED_SHAPE_5", 1);
    EXPECT_EQ(db.GetUnlockedForm(3), 1);
    EXPECT_EQ(db.GetUnlockedForm(30), 0);
    EXPECT_EQ(db.GetUnlockedFile(3), 0);
    EXPECT_EQ(db.GetCheckUsedItem(true, 5), 1);
    EXPECT_EQ(db.GetCheckUsedItem(false, 5), 0);
    // A flag getter hands back the stored integer unchanged; callers compare it with 1.
    store->SetInt("USED_POWDER_5", 7);
    EXPECT_EQ(db.GetCheckUsedItem(false, 5), 7);
}

TEST_F(DataBaseManagerTest, TheCustomerListPopsFromTheFront) {
    DataBaseManager db(*store);
    const char* KEY = "LIST_CUSTOMER_ID_TODAY_PINAVELI";
    // An id is removed whole with its separator, so 11_4 leaves 4 and not 1_4. Popping the last id
    // leaves an empty text, and popping an empty text changes nothing.
    const std::pair<const char*, const char*> pops[] = {
        {"1_2_10_3_4_5_6", "2_10_3_4_5_6"}, {"11_4", "4"}, {"9", ""}, {"", ""}};
    for (auto [before, after] : pops) {
        store->SetString(KEY, before);
        db.PopListCustomerIDToday();
        // The "?" fallback would show up if the key were gone, so the empty results prove that it
        // is still stored.
        EXPECT_EQ(store->GetString(KEY, "?"), after) << "popping " << before;
    }
    store->SetString(KEY, "11_4");
    EXPECT_EQ(db.GetCustomerIDToday(), 11);
}

TEST_F(DataBaseManagerTest, TheCustomerListIsJoinedByUnderscores) {
    DataBaseManager db(*store);
    // A single id gets no separator, and an empty list is stored as an empty text, not as a
    // missing key.
    const std::pair<std::vector<int>, const char*> lists[] = {{{4, 11, 9}, "4_11_9"}, {{7}, "7"}, {{}, ""}};
    for (const auto& [ids, text] : lists) {
        db.SetListCustomerIDToday(ids);
        EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "?"), text);
    }
    // The loop ended on the empty list, from which a read would draw a new day, so a filled one is
    // written before the first id is read.
    db.SetListCustomerIDToday(std::vector<int>{4, 11, 9});
    EXPECT_EQ(db.GetCustomerIDToday(), 4);
}

// A damaged or used-up list is drawn again for the stored day, with one warning: the day and the
// customers served today stay as they were.
TEST_F(DataBaseManagerTest, AListThatDoesNotStartWithAnIdIsDrawnAgainForTheDay) {
    DataBaseManager db(*store);
    // Day 4 is past the three short opening days, so the new list is made for five customers.
    db.SetGameDay(4);
    // The text before the first underscore must be a number as a whole: 12x_3 is rejected and not
    // read as 12.
    for (const char* broken : {"", "_3_4", "abc_1", "12x_3", "garbage", "___"}) {
        store->SetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", broken);
        // The capture is new for each row while the manager stays the same, so a warning is due
        // for each redraw, not once per manager.
        LogCapture log;
        const int first = db.GetCustomerIDToday();
        EXPECT_GE(first, 1) << broken;
        EXPECT_LE(first, 9) << broken << ": a day starts with a regular customer";
        // The first read stores the list it draws. Without that, a second read would draw again
        // and the customer could change between two calls.
        EXPECT_EQ(db.GetCustomerIDToday(), first) << "drawn once, then read";
        const std::string list = store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "?");
        // Nine ids joined by underscores have eight separators.
        EXPECT_EQ(std::count(list.begin(), list.end(), '_'), 8) << list << ": five customers and four spares";
        EXPECT_TRUE(log.errors.empty());
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("LIST_CUSTOMER_ID_TODAY_PINAVELI"), std::string::npos);
    }
}

TEST_F(DataBaseManagerTest, TheTutorialFinishedMarkerMovesTheIndexToTheEndAtCreation) {
    // The index is set to 8 from either side, so a stored 12 comes down as well. A stored 8 is
    // still written and logged, which is why each row expects one line.
    const std::pair<int, int> storedIndexThenExpected[] = {{1, 8}, {3, 8}, {8, 8}, {12, 8}};
    for (auto [stored, expected] : storedIndexThenExpected) {
        store->DeleteAll();
        store->SetInt("TUT_COMPLETED_PINAVELI", 1);
        store->SetInt("TUT_INDEX_PINAVELI", stored);
        // The adjustment happens in the constructor, so the store has to be filled and the capture
        // opened before the manager is made.
        LogCapture log;
        DataBaseManager db(*store);
        EXPECT_EQ(db.GetTutIndex(), expected) << "stored " << stored;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].text, "____________Set TUT: 8");
    }
    // Without the marker the stored index is kept, so an unfinished tutorial resumes at step 3.
    store->DeleteAll();
    store->SetInt("TUT_INDEX_PINAVELI", 3);
    DataBaseManager withoutMarker(*store);
    EXPECT_EQ(withoutMarker.GetTutIndex(), 3);
}

TEST_F(DataBaseManagerTest, ATutorialStepAdvancesOnlyFromItsOwnIndex) {
    DataBaseManager db(*store);
    LogCapture log;
    // A new player is at index 1, so a report from step 3 is refused without a change or a log
    // line.
    EXPECT_FALSE(db.AdvanceTutIndexFrom(3));
    EXPECT_EQ(db.GetTutIndex(), 1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(db.AdvanceTutIndexFrom(1));
    EXPECT_EQ(db.GetTutIndex(), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "____________Set TUT: 2");
    // The same report a second time is refused, because the index has already moved to 2; a step
    // reported twice cannot skip the next one.
    EXPECT_FALSE(db.AdvanceTutIndexFrom(1));
    EXPECT_EQ(db.GetTutIndex(), 2);
}

TEST_F(DataBaseManagerTest, TheFirstManagerInitialisedIsTheInstance) {
    Engine::GameObject* firstObject = Engine::GameObject::Create("DataBaseManager");
    auto* first = firstObject->AddComponent<DataBaseManager>(*store);
    EXPECT_EQ(DataBaseManager::Instance(), first);
    // A second manager may be initialised and used, but it does not replace the instance, nor does
    // it take over once the first is destroyed: Instance() is then null.
    DataBaseManager second(*store);
    second.Init(*store);
    EXPECT_EQ(DataBaseManager::Instance(), first);
    Engine::GameObject::DestroyImmediate(firstObject);
    EXPECT_EQ(DataBaseManager::Instance(), nullptr);
}

TEST_F(DataBaseManagerTest, AManagerMadeWithoutAStoreUsesTheDefaultStoreOnceAwake) {
    store->SetInt("PLAYER_MONEY_PINAVELI", 120);
    store->SetInt("TUT_COMPLETED_PINAVELI", 1);
    // Must come before AddComponent, since the component looks for the default store as it awakes.
    DataBaseManager::SetDefaultStore(store.get());
    auto* db = Engine::GameObject::Create("DataBaseManager")->AddComponent<DataBaseManager>();
    // The default is shared by all managers and would outlive this test's store, so it is cleared
    // at once. The component already has its store, as the reads below show.
    DataBaseManager::SetDefaultStore(nullptr);
    EXPECT_EQ(DataBaseManager::Instance(), db);
    EXPECT_EQ(db->GetMoney(), 120);
    // The finished marker is applied on this path too, not just when the store is passed to the
    // constructor.
    EXPECT_EQ(db->GetTutIndex(), DataBaseManager::TUT_INDEX_FINISHED);
}

// Four uses without a store, two reads and two writes, give one log line each and do not crash.
// The current customer reads as -1 here, whereas an empty store gives 1. A manager that was never
// initialised does not become the instance either.
TEST_F(DataBaseManagerTest, UseBeforeInitFallsBackToDefaultsAndSaysSo) {
    DataBaseManager db;
    LogCapture log;
    EXPECT_EQ(db.GetSoundStatus(), 1);
    db.SetMoney(50);
    EXPECT_EQ(db.GetCustomerIDToday(), -1);
    db.PopListCustomerIDToday();
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(DataBaseManager::Instance(), nullptr);
}

}  // namespace
}  // namespace DataCore
