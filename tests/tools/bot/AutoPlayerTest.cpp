#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/BootedGame.h"
#include "tools/bot/AutoPlayer.h"

namespace {

using GameplayTest::BootedGame;

// How the autoplayer ends a run that is going wrong: a game that logs an error, and a screen it
// cannot play, end the run with exit status 3 instead of a run that looks like a pass.
TEST(AutoPlayerEnds, AnErrorInTheLogEndsTheRunAndIsCounted) {
    BootedGame game;
    ASSERT_TRUE(game.ok);
    Bot::AutoPlayerOptions options;
    options.days = 1;
    options.seed = 1;
    Bot::AutoPlayer bot(options);
    bot.Install(game.h().app());
    game.h().Step(5);
    EXPECT_FALSE(game.h().app().quitting());
    Engine::Log::Error("a broken asset, as a test says");
    ASSERT_TRUE(game.h().StepUntil([&] { return game.h().app().quitting(); }, 5));
    EXPECT_EQ(bot.Finish(0), 3);
    EXPECT_EQ(bot.summary().errors, 1);
    EXPECT_NE(bot.failure().find("a broken asset, as a test says"), std::string::npos) << bot.failure();
}

TEST(AutoPlayerEnds, AScreenItCannotReachIsAStuckRunAfterTwoMinutes) {
    BootedGame game;
    ASSERT_TRUE(game.ok);
    // Something over the whole interface that takes every touch and that no driver knows: the
    // parlour's buttons under it cannot be tapped, and the autoplayer must not tap through it.
    Engine::GameObject* cover = Engine::GameObject::Create("Unknown", game.h().Find("Canvas")->transform());
    cover->ReplaceTransform<Engine::RectTransform>()->StretchToParent();
    cover->AddComponent<Engine::UIImage>()->SetRaycastTarget(true);
    Bot::AutoPlayerOptions options;
    options.days = 1;
    options.seed = 1;
    Bot::AutoPlayer bot(options);
    bot.Install(game.h().app());
    const double start = Engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(game.h().StepUntil([&] { return game.h().app().quitting(); }, 125 * 60));
    const double waited = Engine::Time::realtimeSinceStartup() - start;
    EXPECT_GE(waited, Bot::AutoPlayer::STUCK_SECONDS);
    EXPECT_LT(waited, Bot::AutoPlayer::STUCK_SECONDS + 5);
    EXPECT_EQ(bot.Finish(0), 3);
    EXPECT_NE(bot.failure().find("stuck: no progress for 120 s on HomeScreen"), std::string::npos) << bot.failure();
    EXPECT_EQ(bot.summary().customers, 0);
    EXPECT_EQ(DataCore::DataBaseManager::Instance()->GetTotalCustomer(), 0) << "nothing was played under the cover";
}

}  // namespace
