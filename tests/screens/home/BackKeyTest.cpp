// The back key (Escape, a phone's back button) and Enter in the whole game, booted headless: each
// goes to what is on top, through the window's key queue as a player's key does.
#include <gtest/gtest.h>

#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "screens/home/HomeScreenUIController.h"
#include "screens/widgets/QuitQuestionController.h"
#include "screens/widgets/SettingsPopupController.h"
#include "tests/support/BootedGame.h"
#include "tests/support/DecorationGame.h"

namespace {

using Engine::BackKey;
using GameplayTest::BootedGame;

bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
CoreUI::HomeScreenUIController* Home() { return BootedGame::UI()->homeScrUI.Get(); }
CoreUI::SettingsPopupController* Settings() { return BootedGame::UI()->settingsPop.Get(); }
CoreUI::QuitQuestionController* Question() {
    Engine::GameObject* go = BootedGame::UI()->quitQuestionGO.Get();
    return go ? go->GetComponent<CoreUI::QuitQuestionController>() : nullptr;
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        ASSERT_TRUE(game.h().StepUntil([] { return Home() && Shown(Home()->startBtn); }, 8 * 60));
        CoreUI::QuitQuestionController::SetQuitter([this] { ++quits; });
    }
    void TearDown() override { CoreUI::QuitQuestionController::SetQuitter({}); }

    // A key from the window, answered in the next frame; then the zooms it starts run out.
    void Press(BackKey::Key key) {
        BackKey::Queue(key);
        game.h().StepSeconds(0.4f);
    }
    // A popup is settled when its zoom has finished (a key during the zoom does nothing).
    static bool Open(const CoreUI::BasePopupController* popup) { return Shown(popup) && !popup->IsScaling(); }

    BootedGame game{8};
    int quits = 0;
};

TEST_F(Keys, BackClosesThePopupOnTopThenAsksOnTheHomeScreenAndEnterQuits) {
    BootedGame::UI()->SpawnSettingsPopup();
    ASSERT_TRUE(game.h().StepUntil([] { return Settings() && Open(Settings()); }, 60));

    Press(BackKey::Key::Confirm);
    EXPECT_TRUE(Open(Settings())) << "Enter means nothing to the settings";
    Press(BackKey::Key::Back);
    EXPECT_FALSE(Shown(Settings())) << "the popup on top closes first";
    ASSERT_TRUE(Question());
    EXPECT_FALSE(Shown(Question())) << "and the home screen under it is left alone";

    Press(BackKey::Key::Back);
    EXPECT_TRUE(Open(Question())) << "the home screen has no way back but out: it asks";
    GameplayTest::DecorationGame::Shoot("quit-question");
    Press(BackKey::Key::Back);
    EXPECT_FALSE(Shown(Question())) << "the key again goes back to the game";
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(Shown(Home()->startBtn));

    Press(BackKey::Key::Back);
    ASSERT_TRUE(Open(Question()));
    Press(BackKey::Key::Confirm);
    EXPECT_EQ(quits, 1) << "Enter says yes";
    Question()->yesBtn->Press();
    EXPECT_EQ(quits, 2) << "as the yes button does";
}

TEST_F(Keys, DuringAStationTheKeyChangesNothing) {
    Home()->startBtn->Press();
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const GamePlay::GamePlayController* s = BootedGame::Sequencer();
            return s && s->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
        },
        6 * 60));
    EXPECT_FALSE(BackKey::Press(BackKey::Key::Back)) << "nothing is on top of the station";
    Press(BackKey::Key::Back);
    EXPECT_FALSE(Shown(Question()));
    EXPECT_TRUE(BootedGame::Sequencer()->gameObject()->activeInHierarchy());
    EXPECT_EQ(quits, 0);
}

}  // namespace
