/*
 * Checks the random daily customer list by drawing it under many seeds and reading the result back
 * from the preference store. Each draw must obey the rules on length, unique ids and the places of
 * special customers, whose ids are 10 to 12. The permitted outcomes are also collected over the
 * draws, so a generator that never produces one of them fails too. Seeds are fixed numbers, which
 * makes a failure repeatable from the day and seed it prints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "core/database/DataBaseManager.h"
#include "engine/base/Random.h"
#include "engine/platform/PreferenceStore.h"

namespace DataCore {
namespace {

// Seeds tried for each day. It has to be large enough for each permitted layout to turn up, since
// the tests compare the set of layouts seen with the full set.
constexpr int DRAWS = 2000;

class CustomerListDrawTest : public testing::Test {
protected:
    // Seeds the shared generator first, then draws, then splits the stored text at the
    // underscores, so "4_11_9" gives {4, 11, 9}. Going through the store tests what the game would
    // read back; a part that is not a number would make stoi throw.
    std::vector<int> Draw(int day, std::uint64_t seed) {
        Engine::Random::Seed(seed);
        db.ResetListCustomerIDToday(day);
        std::vector<int> ids;
        std::stringstream text(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"));
        for (std::string part; std::getline(text, part, '_');) ids.push_back(std::stoi(part));
        return ids;
    }
    // Returns the zero-based places of ids from 10 up, in rising order: {3, 11, 5, 10} gives {1,
    // 3}.
    static std::vector<int> SpecialPositions(const std::vector<int>& ids) {
        std::vector<int> positions;
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] >= 10) positions.push_back(static_cast<int>(i));
        return positions;
    }
    // A set drops repeats, so {4, 11, 4} shrinks to two entries against three ids and fails.
    static void ExpectIdsValid(const std::vector<int>& ids) {
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "an id is drawn twice";
        for (int id : ids) EXPECT_TRUE(id >= 1 && id <= 12) << id;
    }

    // Must stay declared before the manager, which is built from it and is destroyed first.
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    DataBaseManager db{*store};
};

TEST_F(CustomerListDrawTest, ThreeCustomerDaysHaveOneSpecialAtPositionOneOrTwo) {
    for (int day : {0, 1, 2}) {
        std::set<int> positionsSeen, specialsSeen;
        for (int seed = 0; seed < DRAWS; ++seed) {
            const std::vector<int> ids = Draw(day, static_cast<std::uint64_t>(seed));
            SCOPED_TRACE(testing::Message() << "day " << day << " seed " << seed);
            // Seven ids are three customers for the day and four spares.
            ASSERT_EQ(ids.size(), 7u);
            ExpectIdsValid(ids);
            const std::vector<int> positions = SpecialPositions(ids);
            // The positions cover the whole list, so this also rules out a special among the
            // spares.
            ASSERT_EQ(positions.size(), 1u);
            EXPECT_TRUE(positions[0] == 1 || positions[0] == 2) << positions[0];
            positionsSeen.insert(positions[0]);
            specialsSeen.insert(ids[static_cast<std::size_t>(positions[0])]);
        }
        EXPECT_EQ(positionsSeen, (std::set<int>{1, 2})) << "day " << day;
        EXPECT_EQ(specialsSeen, (std::set<int>{10, 11, 12})) << "day " << day;
    }
}

TEST_F(CustomerListDrawTest, FiveCustomerDaysKeepSpecialsApartAndNeverFirst) {
    // Every special layout the draw can make: one special at 1..4, or two at {1,3}, {1,4}, {2,4}.
    const std::set<std::vector<int>> layouts = {{1}, {2}, {3}, {4}, {1, 3}, {1, 4}, {2, 4}};
    for (int day : {3, 4, 20}) {
        std::set<std::vector<int>> seen;
        std::set<int> regularsSeen;
        for (int seed = 0; seed < DRAWS; ++seed) {
            const std::vector<int> ids = Draw(day, static_cast<std::uint64_t>(seed));
            SCOPED_TRACE(testing::Message() << "day " << day << " seed " << seed);
            ASSERT_EQ(ids.size(), 9u);
            ExpectIdsValid(ids);
            const std::vector<int> positions = SpecialPositions(ids);
            EXPECT_TRUE(layouts.count(positions)) << "special layout not allowed";
            seen.insert(positions);
            // The four spares come from the regular pool.
            for (std::size_t i = 5; i < ids.size(); ++i) EXPECT_LE(ids[i], 9);
            // Position 0 is in none of the layouts, so this collects regular ids only, and nine
            // different ones are the full range 1 to 9.
            regularsSeen.insert(ids[0]);
        }
        EXPECT_EQ(seen, layouts) << "day " << day;
        EXPECT_EQ(regularsSeen.size(), 9u) << "every regular customer can come first";
    }
}

TEST_F(CustomerListDrawTest, TheSameSeedDrawsTheSameDay) {
    const std::vector<int> first = Draw(3, 77);
    // This draw overwrites the stored list and moves the generator on, so the repeat below can
    // match only if the seed alone decides the result.
    Draw(3, 78);
    EXPECT_EQ(Draw(3, 77), first);
    // The repeated draw has just stored the first list again, so its front id is the current
    // customer.
    EXPECT_EQ(db.GetCustomerIDToday(), first[0]);
}

}  // namespace
}  // namespace DataCore
