// The wheel's rules without its screen: the prize table, where a spin lands and which slot the
// pointer reads from the angle the transform keeps.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "core/database/DataBaseManager.h"
#include "engine/base/Random.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "progression/wheel/WheelSpin.h"

namespace {

using CoreUI::ToolItemData;
using CoreUI::ToolItemType;
using CoreUI::WheelSpin;

ToolItemData Coins(int amount) { return {ToolItemType::Coin, amount}; }

class WheelSpinTest : public testing::Test {
protected:
    void SetUp() override { Engine::World::Get().Reset(); }
    void TearDown() override { Engine::World::Get().Reset(); }
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
};

TEST_F(WheelSpinTest, TheSlotTableOffersTheFirstFormAndDrillNotYetUnlocked) {
    struct Case {
        const char* name;
        std::function<void(DataCore::DataBaseManager&)> stored;
        ToolItemData form, drill;
    };
    const Case cases[] = {
        {"NewPlayer", {}, {ToolItemType::Form, 2}, {ToolItemType::Drill, 2}},
        {"SomeUnlocked",
         [](DataCore::DataBaseManager& db) {
             db.SetUnlockedForm(2);
             db.SetUnlockedForm(3);
             db.SetUnlockedForm(5);
             db.SetUnlockedDrill(2);
         },
         {ToolItemType::Form, 4},
         {ToolItemType::Drill, 3}},
        // Unlock days play no part: on day 0 the wheel may offer drill 7 before the shop would.
        {"OnlyTheLastLeft",
         [](DataCore::DataBaseManager& db) {
             for (int id = 2; id <= 8; ++id) db.SetUnlockedForm(id);
             for (int id = 2; id <= 6; ++id) db.SetUnlockedDrill(id);
         },
         {ToolItemType::Form, 9},
         {ToolItemType::Drill, 7}},
        {"EveryFormAndDrillUnlocked",
         [](DataCore::DataBaseManager& db) {
             for (int id = 2; id <= 9; ++id) db.SetUnlockedForm(id);
             for (int id = 2; id <= 7; ++id) db.SetUnlockedDrill(id);
         },
         Coins(150), Coins(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        DataCore::DataBaseManager db(*store);
        if (c.stored) c.stored(db);
        const std::array<ToolItemData, 6> expected{Coins(150), Coins(300), c.form, Coins(150), c.drill, Coins(300)};
        EXPECT_EQ(WheelSpin::SlotTable(db), expected);
    }
}

// The transform keeps the angle as turned (four turns and more); read raw, every landing would be
// at most 60 and show slot 5.
TEST(WheelAngle, EveryLandingIsReadWithinOneTurn) {
    struct Case {
        int landing;
        int slot;
    };
    const Case cases[] = {{-345, 0}, {-316, 0}, {-285, 1}, {-256, 1}, {-225, 2}, {-196, 2},
                          {-165, 3}, {-136, 3}, {-105, 4}, {-76, 4},  {-45, 5},  {-16, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landing);
        const float angle = WheelSpin::TargetAngle(c.landing);
        EXPECT_FLOAT_EQ(angle, -1440.0f - static_cast<float>(c.landing));
        EXPECT_FLOAT_EQ(WheelSpin::Normalised(angle), static_cast<float>(-c.landing));
        EXPECT_EQ(WheelSpin::SlotAt(angle), c.slot);
    }
}

TEST(WheelAngle, NormalisingKeepsAnyTurnInOneRevolution) {
    const std::pair<float, float> cases[] = {{0, 0},      {360, 0},  {-360, 0},   {720.5f, 0.5f},
                                             {-1424, 16}, {-1, 359}, {-1e-6f, 0}, {1424, 344}};
    for (const auto& [angle, expected] : cases) {
        SCOPED_TRACE(angle);
        const float z = WheelSpin::Normalised(angle);
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 360.0f);
        EXPECT_NEAR(z, expected, 1e-3f);
    }
}

// Over many seeded spins each slot comes up as often as its odds say, and every landing stays in
// the middle half of its sector, clear of the borders.
TEST(WheelAngle, LandingsFollowTheOdds) {
    constexpr int SPINS = 40000;
    const std::array<double, 6> odds{0.15, 0.05, 0.30, 0.05, 0.15, 0.30};
    for (std::uint64_t seed : {1u, 5u, 2027u}) {
        SCOPED_TRACE(seed);
        Engine::Random::Seed(seed);
        std::array<int, 6> landed{};
        for (int i = 0; i < SPINS; ++i) {
            const int landing = WheelSpin::DrawLanding();
            ASSERT_GE(landing, -345);
            ASSERT_LE(landing, -16);
            const float within = WheelSpin::Normalised(WheelSpin::TargetAngle(landing));
            const float inSector = std::fmod(within, 60.0f);
            ASSERT_GE(inSector, 16.0f) << landing;
            ASSERT_LE(inSector, 45.0f) << landing;
            ++landed[static_cast<std::size_t>(WheelSpin::SlotAt(WheelSpin::TargetAngle(landing)))];
        }
        for (std::size_t k = 0; k < odds.size(); ++k)
            EXPECT_NEAR(static_cast<double>(landed[k]) / SPINS, odds[k], 0.02) << "slot " << k;
    }
}

}  // namespace
