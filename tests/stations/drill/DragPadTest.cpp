#include <gtest/gtest.h>

#include "core/sound/SoundManager.h"
#include "stations/drill/Dragger.h"
#include "tests/support/BootedGame.h"

namespace {

using GameplayTest::BootedGame;

class DragPad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(game.ok); }
    // The time scale is global and a test can stop while it is 0, so it is reset before the next
    // test runs.
    void TearDown() override { Engine::Time::SetTimeScale(1); }
    GamePlay::Dragger* Pad() { return BootedGame::UI()->dragger.Get(); }
    BootedGame game;
};

// The clock runs while the player drags and stops when she lets go, with or without a sound; hiding
// the pad sets it going again and silences the pad.
TEST_P(DragPad, TheClockFollowsTheDragAndHidingThePadStartsItAgain) {
    const std::string sound = GetParam();
    CoreSound::SoundManager* sounds = CoreSound::SoundManager::Instance();
    ASSERT_NE(Pad(), nullptr);
    BootedGame::UI()->ShowDragger(sound);
    EXPECT_TRUE(Pad()->gameObject()->activeSelf());

    Engine::Time::SetTimeScale(0);
    game.h().Press({300, 900});
    for (int x = 320; x <= 700; x += 40) {
        game.h().MoveTo({static_cast<float>(x), 900});
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(sounds->CheckPlayingSound(sound), sound.size() >= 2);
    game.h().Release();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(sounds->CheckPlayingSound(sound));

    // A tap is no drag, but lifting the finger still stops the clock.
    Engine::Time::SetTimeScale(1);
    game.h().Tap({500, 500});
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);

    // A finger put down again and held still runs the clock: a hold is not only a drag (the
    // accessory is carried by a held finger, and one that came back must not find it frozen).
    game.h().Press({500, 500});
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Step(5);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    game.h().Release();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);

    BootedGame::UI()->HideDragger();
    EXPECT_FALSE(Pad()->gameObject()->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "a pad released while frozen must not leave the game frozen";
    game.h().Tap({500, 500});
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "a hidden pad writes nothing";
}

TEST_P(DragPad, APadSwitchedOffMidDragLeavesTheGameRunningAndSilent) {
    const std::string sound = GetParam();
    BootedGame::UI()->ShowDragger(sound);
    game.h().Press({300, 900});
    game.h().MoveTo({600, 900});
    game.h().MoveTo({650, 900});
    // Forced to 0 in the middle of the drag, so the 1 that follows must come from switching the
    // pad off.
    Engine::Time::SetTimeScale(0);
    Pad()->gameObject()->SetActive(false);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(CoreSound::SoundManager::Instance()->CheckPlayingSound(sound));
    game.h().Release();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, DragPad, ::testing::Values("", "Powder_paint"), [](const auto& info) {
    return std::string(info.param).empty() ? std::string("NoSound") : std::string(info.param);
});

}  // namespace
