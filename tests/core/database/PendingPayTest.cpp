#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/database/DataBaseManager.h"
#include "engine/object/World.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "tests/support/LogCapture.h"

namespace DataCore {
namespace {

// Remembers which keys went to the store together, so a test can tell one write from several.
class RecordingStore : public Engine::MemoryPreferenceStore {
public:
    void SetInt(const std::string& key, int value) override {
        writes.push_back({key});
        MemoryPreferenceStore::SetInt(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        writes.push_back({key});
        MemoryPreferenceStore::SetString(key, value);
    }
    bool SetMany(std::span<const Write> many) override {
        std::set<std::string> keys;
        for (const Write& write : many) keys.insert(write.key);
        writes.push_back(keys);
        for (const Write& write : many) {
            if (const int* number = std::get_if<int>(&write.value))
                MemoryPreferenceStore::SetInt(write.key, *number);
            else
                MemoryPreferenceStore::SetString(write.key, std::get<std::string>(write.value));
        }
        return true;
    }
    std::vector<std::set<std::string>> writes;
};

class PendingPay : public testing::Test {
protected:
    void SetUp() override { Engine::World::Get().Reset(); }
    void TearDown() override { Engine::World::Get().Reset(); }
    RecordingStore store;
};

struct ServedCase {
    const char* name;
    DataBaseManager::ServedCustomer served;
    // Exactly the keys the one write must hold: a missing key and an extra one both fail the
    // comparison.
    std::set<std::string> keys;
};

class ServedCustomerWrite : public PendingPay, public testing::WithParamInterface<ServedCase> {};

// A kill between two writes would keep the customer and lose her pay (or the other way round), so
// the served customer and her pay are one write, whether or not the day ends with her.
TEST_P(ServedCustomerWrite, StoresTheCustomerAndHerPayInOneWrite) {
    const ServedCase c = GetParam();
    DataBaseManager db(store);
    // Anything written while the manager was constructed is dropped from the log here, so the
    // count below belongs to SetServedCustomer alone.
    store.writes.clear();
    db.SetServedCustomer(c.served);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], c.keys);
    EXPECT_EQ(db.GetTotalCustomer(), c.served.totalCustomer);
    EXPECT_EQ(db.GetCurrentCustomerToday(), c.served.currentCustomerToday);
    EXPECT_EQ(db.GetPendingPay(), c.served.pendingPay);
    EXPECT_GT(db.GetCustomerIDToday(), 0);
}

const std::set<std::string> SERVED_KEYS{"TOTAL_CUSTOMER_PINAVELI", "CURRENT_CUSTOMER_TODAY_PINAVELI",
                                        "LIST_CUSTOMER_ID_TODAY_PINAVELI", "PENDING_PAY_PINAVELI"};
// The set is taken by value, so adding the day key leaves SERVED_KEYS as it was.
std::set<std::string> WithDay(std::set<std::string> keys) {
    keys.insert("GAME_DAY_PINAVELI");
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Cases, ServedCustomerWrite,
                         testing::Values(ServedCase{"MidDay", {4, 2, 1, false, 320}, SERVED_KEYS},
                                         ServedCase{"DayEnds", {6, 0, 2, true, 640}, WithDay(SERVED_KEYS)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PendingPay, TheDayMovesOnAndANewListIsDrawnWhenTheDayEnds) {
    DataBaseManager db(store);
    // The list holds only 9, so seeing any other id at its head after the day ends proves that a
    // new list was drawn.
    db.SetListCustomerIDToday(std::vector<int>{9});
    db.SetServedCustomer({3, 0, 1, true, 260});
    EXPECT_EQ(db.GetGameDay(), 1);
    EXPECT_NE(db.GetCustomerIDToday(), 9) << "a fresh list for the new day";
    db.SetListCustomerIDToday(std::vector<int>{5, 8});
    // With false as the fourth value the day stays at 1, and the list 5, 8 loses its head, which
    // leaves 8 in front.
    db.SetServedCustomer({4, 1, 1, false, 260});
    EXPECT_EQ(db.GetGameDay(), 1);
    EXPECT_EQ(db.GetCustomerIDToday(), 8) << "mid-day the list only pops";
}

TEST_F(PendingPay, PayingAddsTheAmountAndClearsThePayInOneWrite) {
    DataBaseManager db(store);
    db.SetMoney(1000);
    db.SetServedCustomer({1, 1, 0, false, 320});
    store.writes.clear();
    // The amount added is the argument, not the stored pay: 320 is pending, 640 is paid, so 1000
    // becomes 1640 and the pending pay still drops to 0.
    db.PayPending(640);
    ASSERT_EQ(store.writes.size(), 1u);
    EXPECT_EQ(store.writes[0], (std::set<std::string>{"PLAYER_MONEY_PINAVELI", "PENDING_PAY_PINAVELI"}));
    EXPECT_EQ(db.GetMoney(), 1640);
    EXPECT_EQ(db.GetPendingPay(), 0);
}

struct LaunchCase {
    const char* name;
    int money;
    int pending;
    int moneyAfter;
    // A broken pay is recovered from (cleared, the money kept): a warning, never an error.
    std::size_t warnings;
};

class LaunchWithPendingPay : public PendingPay, public testing::WithParamInterface<LaunchCase> {};

// A launch that finds pay still owed (the game was left on the result or grading screen) hands it
// over once: the pay is cleared in the same write, so the next launch finds nothing.
TEST_P(LaunchWithPendingPay, HandsOverWhatWasOwedOnce) {
    const LaunchCase c = GetParam();
    store.MemoryPreferenceStore::SetInt("PLAYER_MONEY_PINAVELI", c.money);
    store.MemoryPreferenceStore::SetInt("PENDING_PAY_PINAVELI", c.pending);
    Testing::LogCapture log;
    {
        DataBaseManager db(store);
        EXPECT_EQ(db.GetMoney(), c.moneyAfter);
        EXPECT_EQ(db.GetPendingPay(), 0);
    }
    Engine::World::Get().Reset();
    DataBaseManager again(store);
    EXPECT_EQ(again.GetMoney(), c.moneyAfter) << "paid once, not at every launch";
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(log.warnings.size(), c.warnings);
    if (c.warnings) {
        EXPECT_NE(log.warnings[0].find("PENDING_PAY_PINAVELI"), std::string::npos) << log.warnings[0];
    }
}

// Owed pay is added, 1000 + 320 = 1320. A pay of -50 is dropped with one logged error and the
// money stays at 1000. INT_MAX - 10 plus 640 would not fit in an int, so the money stops at
// INT_MAX, and that is not logged as an error.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchWithPendingPay,
                         testing::Values(LaunchCase{"Owed", 1000, 320, 1320, 0},
                                         LaunchCase{"NothingOwed", 1000, 0, 1000, 0},
                                         LaunchCase{"BrokenNegativePay", 1000, -50, 1000, 1},
                                         LaunchCase{"NoOverflowPastTheLargestAmount", INT_MAX - 10, 640, INT_MAX, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace DataCore
