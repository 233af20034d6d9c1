#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/database/DataBaseManager.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"

namespace DataCore {
namespace {

using Testing::LogCapture;
using Value = Engine::PreferenceStore::Value;

struct BadValue {
    const char* key;
    std::vector<Value> bad;  // every value the key must not be played with
    int fallback;            // what a new player reads, and what is stored instead
    std::function<int(const DataBaseManager&)> get;
};

// What a broken store, an older build or a hand-edited file may hold, key by key. Every bad value
// reads as the new player's default, is stored in its place, and is reported once by name.
const std::vector<BadValue>& BadValues() {
    static const std::vector<BadValue> table = {
        {"PLAYER_MONEY_PINAVELI", {-500, INT_MIN, std::string("12")}, 0, &DataBaseManager::GetMoney},
        {"GAME_DAY_PINAVELI", {-1, INT_MIN, std::string("3")}, 0, &DataBaseManager::GetGameDay},
        // Day 0 has three customers: 3 would mean the day had already ended.
        {"CURRENT_CUSTOMER_TODAY_PINAVELI", {-1, 3, 99, INT_MAX, std::string("")}, 0,
         &DataBaseManager::GetCurrentCustomerToday},
        {"TOTAL_CUSTOMER_PINAVELI", {-10, INT_MIN, std::string("x")}, 0, &DataBaseManager::GetTotalCustomer},
        {"AMOUNT_SAVED_IMAGE_PINAVELI", {-1, INT_MIN, std::string("1")}, 0, &DataBaseManager::GetAmountSavedImage},
        {"TUT_INDEX_PINAVELI", {-1, 0, INT_MIN, std::string("5")}, 1, &DataBaseManager::GetTutIndex},
        // Past the last step: a finished tutorial, not a new player.
        {"TUT_INDEX_PINAVELI", {9, 100, INT_MAX}, 8, &DataBaseManager::GetTutIndex},
        {"FURNITURE_WALL_ID_PINAVELI", {-1, 6, 99}, 0, &DataBaseManager::GetFurnitureWallId},
        {"FURNITURE_FLOOR_ID_PINAVELI", {-1, 6, 99}, 0, &DataBaseManager::GetFurnitureFloorId},
        {"FURNITURE_INTERIOR_ID_PINAVELI", {-1, 6, 99, std::string("2")}, 0, &DataBaseManager::GetFurnitureInteriorId},
        // Out of the catalogue, or in it but never bought.
        {"CURRENT_FORM_ID_PINAVELI", {-1, 0, 10, 99, 4}, 1, &DataBaseManager::GetCurrentFormId},
        {"CURRENT_FILE_ID_PINAVELI", {-1, 0, 9, 5}, 1, &DataBaseManager::GetCurrentFileId},
        {"CURRENT_DRILL_ID_PINAVELI", {-1, 0, 8, 6}, 1, &DataBaseManager::GetCurrentDrillId},
        {"PENDING_PAY_PINAVELI", {-50, INT_MIN}, 0, &DataBaseManager::GetPendingPay},
        {"SOUND_PINAVELI", {std::string("on")}, 1, &DataBaseManager::GetSoundStatus},
    };
    return table;
}

std::string Describe(const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    return "text \"" + std::get<std::string>(value) + "\"";
}

class StoredValueCheck : public testing::Test {
protected:
    void SetUp() override { Engine::World::Get().Reset(); }
    void TearDown() override { Engine::World::Get().Reset(); }
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
};

TEST_F(StoredValueCheck, ABadValueReadsAsTheDefaultIsStoredSoAndIsReportedOnce) {
    DataBaseManager db(*store);
    for (const BadValue& row : BadValues())
        for (const Value& bad : row.bad) {
            SCOPED_TRACE(std::string(row.key) + " = " + Describe(bad));
            store->DeleteAll();
            if (const int* number = std::get_if<int>(&bad))
                store->SetInt(row.key, *number);
            else
                store->SetString(row.key, std::get<std::string>(bad));
            LogCapture log;
            EXPECT_EQ(row.get(db), row.fallback);
            EXPECT_EQ(row.get(db), row.fallback) << "read again";
            EXPECT_EQ(store->GetInt(row.key, INT_MIN + 1), row.fallback) << "stored as the default, as a number";
            EXPECT_TRUE(log.errors.empty());
            ASSERT_EQ(log.warnings.size(), 1u) << "one warning, however often it is read";
            EXPECT_NE(log.warnings[0].find(row.key), std::string::npos) << log.warnings[0];
        }
}

// The edges of each range are values the game writes itself: they read back as they are, silently.
TEST_F(StoredValueCheck, TheEdgesOfEachRangeReadAsStored) {
    DataBaseManager db(*store);
    struct Good {
        const char* key;
        int value;
        std::function<int(const DataBaseManager&)> get;
    };
    db.SetUnlockedForm(9);
    db.SetGameDay(3);  // five customers
    const Good goods[] = {
        {"PLAYER_MONEY_PINAVELI", INT_MAX, &DataBaseManager::GetMoney},
        {"TOTAL_CUSTOMER_PINAVELI", INT_MAX, &DataBaseManager::GetTotalCustomer},
        {"AMOUNT_SAVED_IMAGE_PINAVELI", INT_MAX, &DataBaseManager::GetAmountSavedImage},
        {"CURRENT_CUSTOMER_TODAY_PINAVELI", 4, &DataBaseManager::GetCurrentCustomerToday},
        {"TUT_INDEX_PINAVELI", 8, &DataBaseManager::GetTutIndex},
        {"TUT_INDEX_PINAVELI", 1, &DataBaseManager::GetTutIndex},
        {"FURNITURE_WALL_ID_PINAVELI", 5, &DataBaseManager::GetFurnitureWallId},
        {"CURRENT_FORM_ID_PINAVELI", 9, &DataBaseManager::GetCurrentFormId},
        {"CURRENT_FILE_ID_PINAVELI", 1, &DataBaseManager::GetCurrentFileId},  // tool 1 is every player's
        // A flag is handed back as stored; callers compare it with 1.
        {"USED_SHAPE_5", 7, [](const DataBaseManager& d) { return d.GetCheckUsedItem(true, 5); }},
    };
    LogCapture log;
    for (const Good& good : goods) {
        store->SetInt(good.key, good.value);
        EXPECT_EQ(good.get(db), good.value) << good.key;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

// Served today is checked against the day it belongs to: 4 is fine on day 3, not on day 2.
TEST_F(StoredValueCheck, ServedTodayIsBelowTheCustomersOfTheStoredDay) {
    DataBaseManager db(*store);
    for (const auto& [day, served, reads] : {std::tuple{3, 4, 4}, std::tuple{2, 4, 0}, std::tuple{2, 2, 2}}) {
        db.SetGameDay(day);
        db.SetCurrentCustomerToday(served);
        LogCapture quiet;
        EXPECT_EQ(db.GetCurrentCustomerToday(), reads) << "day " << day << ", " << served << " served";
    }
}

TEST_F(StoredValueCheck, CountsAreHeldAtTheLargestIntegerInsteadOfWrapping) {
    for (const auto& [count, next] :
         {std::pair{0, 1}, std::pair{41, 42}, std::pair{INT_MAX - 1, INT_MAX}, std::pair{INT_MAX, INT_MAX}})
        EXPECT_EQ(DataBaseManager::Incremented(count), next) << count;
}

}  // namespace
}  // namespace DataCore
