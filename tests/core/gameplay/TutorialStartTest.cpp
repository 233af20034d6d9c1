#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/BootedGame.h"

namespace {

using GameplayTest::BootedGame;

int EventCount(const std::string& name) {
    std::ifstream in(Engine::DataFolder::Path() / "analytics" / "events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    const std::string needle = R"({"service":"analytics","name":")" + name + "\"";
    int found = 0;
    for (std::size_t at = text.str().find(needle); at != std::string::npos; at = text.str().find(needle, at + 1))
        ++found;
    return found;
}

// A new player: the loading screen hands her to the tutorial customer as it hides.
TEST(TutorialCustomer, StartsOnceWhenTheLoadingScreenHidesWhileTheHandIsLoading) {
    BootedGame game(0);
    ASSERT_TRUE(game.ok);
    game.h().StepSeconds(1);
    GamePlay::GamePlayController* first = BootedGame::Sequencer();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->tutorialStarted());
    EXPECT_EQ(first->state(), GamePlay::GamePlayState::Polishing) << "the tutorial skips the drill";
    const int starts = EventCount("start_day00_customer01");
    EXPECT_EQ(starts, 1);

    // A fresh copy of the gameplay objects; the loading screen's call arrives in the gap before the
    // finger picture has loaded, and Init then finishes loading.
    const Engine::ObjectId firstId = first->id();
    Engine::GameObject::Destroy(first->gameObject());
    game.h().Step();
    BootedGame::UI()->SpawnGamePlay();
    ASSERT_TRUE(game.h().StepUntil(
        [firstId] {
            GamePlay::GamePlayController* now = BootedGame::Sequencer();
            return now && now->id() != firstId;
        },
        60));
    GamePlay::GamePlayController* second = BootedGame::Sequencer();
    ASSERT_EQ(second->state(), GamePlay::GamePlayState::LoadingHand);
    second->InitTutorial();
    EXPECT_FALSE(second->tutorialStarted()) << "nothing starts before the hand is there";
    ASSERT_TRUE(game.h().StepUntil([second] { return second->tutorialStarted(); }, 120));
    second->InitTutorial();
    game.h().StepSeconds(1);
    EXPECT_EQ(EventCount("start_day00_customer01"), starts + 1) << "one start per gameplay";
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

}  // namespace
