#include <gtest/gtest.h>

#include "core/data/ColorDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "tests/support/BootedGame.h"
#include "tools/bot/AutoPlayer.h"
#include "tools/bot/SceneView.h"

namespace {

using GamePlay::CustomerRequestType;
using GamePlay::NailOption;
using GameplayTest::BootedGame;

struct Case {
    GamePlay::CustomerRequestData request;
    std::uint64_t seed;
};

std::string Shown() {
    std::string out;
    for (const std::string& name : Bot::SceneView::ShownNames()) out += name + " ";
    return out;
}

class CustomerPlay : public ::testing::TestWithParam<Case> {};

// One customer accepted as the home screen accepts her, then left to the autoplayer alone: it must
// bring her through every station to the end by its taps and drags, and give her what she asked for
// whenever it meant to.
TEST_P(CustomerPlay, TheAutoplayerBringsACustomerToTheEndByPointerAlone) {
    const Case& c = GetParam();
    BootedGame game(2, R"({"sdk": {"ads": {"autoFinish": "watched"}}})");
    ASSERT_TRUE(game.ok);
    Bot::AutoPlayerOptions options;
    options.days = 1;
    options.seed = c.seed;
    Bot::AutoPlayer bot(options);
    bot.Install(game.h().app());
    GameController* controller = GameController::Instance();
    controller->customerData = {
        GamePlay::DataAssets::LoadCustomerDataSO(DataCore::DataBaseManager::Instance()->GetCustomerIDToday()),
        c.request};
    controller->Play();
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const GamePlay::GamePlayController* s = BootedGame::Sequencer();
            return s && s->state() == GamePlay::GamePlayState::Finished;
        },
        90 * 60))
        << "still at state " << static_cast<int>(BootedGame::Sequencer()->state()) << " on " << Shown();
    const GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    const Bot::CustomerPlan& plan = bot.choices().plan;
    EXPECT_EQ(plan.request.type, c.request.type);
    EXPECT_EQ(sequencer->nailData.option, plan.decoration);
    ASSERT_NE(sequencer->nailData.nailSO, nullptr);
    ASSERT_NE(sequencer->nailData.colorSO, nullptr);
    const bool asked = c.request.id > 0;
    switch (c.request.type) {
        case CustomerRequestType::Shape:
            EXPECT_EQ(sequencer->nailData.nailSO->id == c.request.id, plan.fulfil && asked);
            break;
        case CustomerRequestType::Color:
            EXPECT_EQ(sequencer->nailData.colorSO->id == c.request.id && !sequencer->nailData.colorSO->isGlowColor,
                      plan.fulfil && asked);
            break;
        case CustomerRequestType::Accessory:
            EXPECT_EQ(
                sequencer->nailData.option == NailOption::Accessory && sequencer->accessoryData.id == c.request.id,
                plan.fulfil && asked);
            break;
        default: break;
    }
    EXPECT_EQ(bot.summary().errors, 0);
}

// Seeds picked so that a fulfilled and a refused request of each kind are among them (the
// autoplayer refuses one in five).
INSTANTIATE_TEST_SUITE_P(
    Requests, CustomerPlay,
    ::testing::Values(Case{{CustomerRequestType::None, -1}, 1}, Case{{CustomerRequestType::None, -1}, 2},
                      Case{{CustomerRequestType::Shape, 3}, 3}, Case{{CustomerRequestType::Shape, 6}, 9},
                      Case{{CustomerRequestType::Color, 5}, 5}, Case{{CustomerRequestType::Color, 12}, 6},
                      Case{{CustomerRequestType::Accessory, 4}, 7}, Case{{CustomerRequestType::Accessory, 15}, 8}));

// Equipped tools stored out of range or never unlocked (a broken or hand-edited store) read as tool 1:
// every station still has its tool, and the customer is played to the end as usual.
TEST(CustomerPlayWithBrokenTools, EveryStationStillHasItsTool) {
    BootedGame game(2, R"({"sdk": {"ads": {"autoFinish": "watched"}}})");
    ASSERT_TRUE(game.ok);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    db->SetCurrentFormId(99);
    db->SetCurrentFileId(-1);
    db->SetCurrentDrillId(5);
    Bot::AutoPlayerOptions options;
    options.days = 1;
    options.seed = 4;
    Bot::AutoPlayer bot(options);
    bot.Install(game.h().app());
    GameController* controller = GameController::Instance();
    controller->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(db->GetCustomerIDToday()),
                                {CustomerRequestType::None, -1}};
    controller->Play();
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const GamePlay::GamePlayController* s = BootedGame::Sequencer();
            return s && s->state() == GamePlay::GamePlayState::Finished;
        },
        90 * 60))
        << "still at state " << static_cast<int>(BootedGame::Sequencer()->state()) << " on " << Shown();
    EXPECT_EQ(db->GetCurrentFormId(), 1);
    EXPECT_EQ(db->GetCurrentFileId(), 1);
    EXPECT_EQ(db->GetCurrentDrillId(), 1);
    EXPECT_EQ(bot.summary().errors, 0);
}

}  // namespace
