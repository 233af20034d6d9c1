#include <gtest/gtest.h>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/ui/TransitionUI.h"
#include "core/gameplay/GamePlayController.h"
#include "tests/support/BootedGame.h"

namespace {

using GameplayTest::BootedGame;

// A customer accepted from the home screen's state, her hand up and the drill running.
class CustomerEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        GameController* controller = GameController::Instance();
        db = DataCore::DataBaseManager::Instance();
        controller->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(db->GetCustomerIDToday()),
                                    {GamePlay::CustomerRequestType::None, -1}};
        controller->Play();
        ASSERT_TRUE(game.h().StepUntil(
            [] {
                GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->state() == GamePlay::GamePlayState::Cleaning && !BootedGame::UI()->IsTransition();
            },
            5 * 60));
    }
    BootedGame game;
    DataCore::DataBaseManager* db = nullptr;
};

TEST_F(CustomerEnd, ANewCustomerStartsWithAnEmptyDesign) {
    const GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    EXPECT_EQ(sequencer->nailData.nailSO, nullptr);
    EXPECT_EQ(sequencer->nailData.colorSO, nullptr);
    EXPECT_EQ(sequencer->nailData.option, GamePlay::NailOption::None);
    EXPECT_EQ(sequencer->stencilData.id, -1);
    EXPECT_EQ(sequencer->accessoryData.id, -1);
    EXPECT_EQ(sequencer->marbleData.id, -1);
    EXPECT_TRUE(sequencer->hand->activeSelf());
}

// The decoration's end arrives twice (a double tap on a Done): she is counted once, and the cover
// comes down over a cleared stage.
TEST_F(CustomerEnd, EndingTheCustomerCountsHerOnceWithHerPhotographAndClearsTheStageUnderTheCover) {
    GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
    const int served = db->GetTotalCustomer();
    const int today = db->GetCurrentCustomerToday();
    const int photographs = db->GetAmountSavedImage();
    sequencer->GameplayCompleted();
    sequencer->GameplayCompleted();
    EXPECT_EQ(sequencer->state(), GamePlay::GamePlayState::Finished);
    EXPECT_TRUE(BootedGame::UI()->IsTransition());
    EXPECT_TRUE(sequencer->nailClean->gameObject()->activeSelf()) << "nothing changes before the cover is down";

    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::UI()->transitionUI->opacity() >= 1.0f; }, 3 * 60));
    game.h().Step();
    EXPECT_FALSE(sequencer->nailClean->gameObject()->activeSelf());
    EXPECT_FALSE(sequencer->hand->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // She is stored as served in the write that stores her photograph, so a game killed before it
    // plays her again instead of keeping her without a picture.
    EXPECT_EQ(db->GetTotalCustomer(), served) << "not before her photograph is written";
    ASSERT_TRUE(game.h().StepUntil([&] { return db->GetAmountSavedImage() == photographs + 1; }, 5 * 60));
    EXPECT_EQ(db->GetTotalCustomer(), served + 1);
    EXPECT_EQ(db->GetCurrentCustomerToday(), today + 1);
    game.h().StepSeconds(2.0f);
    EXPECT_EQ(db->GetTotalCustomer(), served + 1) << "counted once";
    EXPECT_EQ(db->GetAmountSavedImage(), photographs + 1);
}

}  // namespace
