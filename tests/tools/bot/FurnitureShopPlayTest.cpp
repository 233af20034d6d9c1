// The autoplayer in the furniture shop: what it buys with the coins it has, what it counts as
// spent, and the tutorial's guided wall.
#include <gtest/gtest.h>

#include "core/database/DataBaseManager.h"
#include "core/ui/UIManager.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "tests/support/BootedGame.h"
#include "tools/bot/AutoPlayer.h"

namespace {

using GameplayTest::BootedGame;

struct ShopCase {
    const char* name;
    int tutIndex;
    int money;
    int wall, floor, interior;  // the levels it leaves with
    int moneyAfter;
    int tutIndexAfter;
};

class FurnitureShopPlay : public ::testing::TestWithParam<ShopCase> {};

// The cheapest level the coins cover, one after another, until none is left: with 500 coins the free
// wall, the floor for 70 and the interior for 110; the next levels (350 and up) are beyond 320.
TEST_P(FurnitureShopPlay, BuysWhatTheCoinsCoverCheapestFirstAndCountsWhatItPaid) {
    const ShopCase& c = GetParam();
    // No advertisement answers, so nothing is taken for one.
    BootedGame game(c.tutIndex, R"({"sdk": {"ads": {"autoFinish": "skipped", "fill": {"rewarded": false}}}})");
    ASSERT_TRUE(game.ok);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    db->SetMoney(c.money);
    Bot::AutoPlayerOptions options;
    options.days = 1;
    options.seed = 3;
    Bot::AutoPlayer bot(options);
    bot.Install(game.h().app());
    BootedGame::UI()->SpawnFurnitureShopScreen(true);
    auto shop = [] { return BootedGame::UI()->furnitureShopScr.Get(); };
    ASSERT_TRUE(game.h().StepUntil([&] { return shop() != nullptr; }, 3 * 60));
    ASSERT_TRUE(game.h().StepUntil([&] { return shop() == nullptr; }, 60 * 60)) << "the shop was never left";
    EXPECT_EQ(db->GetFurnitureWallId(), c.wall);
    EXPECT_EQ(db->GetFurnitureFloorId(), c.floor);
    EXPECT_EQ(db->GetFurnitureInteriorId(), c.interior);
    EXPECT_EQ(db->GetMoney(), c.moneyAfter);
    EXPECT_EQ(bot.choices().spent, c.money - c.moneyAfter);
    EXPECT_EQ(db->GetTutIndex(), c.tutIndexAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, FurnitureShopPlay,
                         testing::Values(ShopCase{"AfterTheTutorial", 8, 500, 1, 1, 1, 320, 8},
                                         ShopCase{"AtTheUpgradeStep", 4, 500, 1, 1, 1, 320, 5},
                                         ShopCase{"NoCoins", 8, 0, 1, 0, 0, 0, 8},
                                         ShopCase{"ExactlyTheFloor", 8, 70, 1, 1, 0, 0, 8}),
                         [](const testing::TestParamInfo<ShopCase>& info) { return info.param.name; });

}  // namespace
