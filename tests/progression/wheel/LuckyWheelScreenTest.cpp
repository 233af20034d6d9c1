// The lucky wheel and the lucky coin screen in the whole game, booted headless: the spin, the prize
// it hands on, the tutorial's first reward, and what the coin screen's buttons lead to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/game/GameController.h"
#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolUnlockScreenController.h"
#include "progression/wheel/LuckyCoinScreenController.h"
#include "progression/wheel/LuckyLightItem.h"
#include "progression/wheel/LuckyWheelItem.h"
#include "progression/wheel/LuckyWheelScreenController.h"
#include "progression/wheel/WheelSpin.h"
#include "screens/home/HomeScreenUIController.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/LogCapture.h"

namespace {

using CoreUI::LuckyCoinScreenController;
using CoreUI::LuckyWheelScreenController;
using CoreUI::ToolItemData;
using CoreUI::ToolItemType;
using CoreUI::ToolUnlockScreenController;
using ProgressionTest::Db;
using ProgressionTest::ProgressionGame;
using ProgressionTest::Shown;
using ProgressionTest::UI;

LuckyWheelScreenController* Wheel() { return UI().luckyWheelScr.Get(); }
LuckyCoinScreenController* Coin() { return UI().luckyCoinScr.Get(); }
ToolUnlockScreenController* Unlock() { return UI().toolUnlockScr.Get(); }
CoreUI::HomeScreenUIController* Home() { return UI().homeScrUI.Get(); }

bool OpenWheel(ProgressionGame& g) {
    UI().SpawnLuckyWheelScreen();
    return g.Reach(Wheel);
}

TEST(LuckyWheel, ASpinLandsOnTheSlotUnderThePointerAndPaysItOnce) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(OpenWheel(g));
        LuckyWheelScreenController* wheel = Wheel();
        ASSERT_EQ(wheel->items.size(), 6u);
        EXPECT_EQ(wheel->rotater->localEulerAngles().z, 0.0f);
        const int moneyBefore = Db().GetMoney();
        g.Tap(wheel->spinBtn);
        g.Tap(wheel->spinBtn);
        EXPECT_EQ(wheel->phase(), LuckyWheelScreenController::Phase::Spinning);
        EXPECT_FALSE(wheel->spinBtn->IsInteractable());
        // Stopped: it settles before it reads the pointer.
        ASSERT_TRUE(g.h().StepUntil(
            [&] { return Wheel() && Wheel()->phase() == LuckyWheelScreenController::Phase::Settling; }, 6 * 60));
        wheel = Wheel();
        const float angle = wheel->rotater->localEulerAngles().z;
        // Four whole turns and the landing, the long way round.
        EXPECT_LT(angle, -1080.0f);
        EXPECT_GT(angle, -1440.0f);
        const int slot = CoreUI::WheelSpin::SlotAt(angle);
        const ToolItemData prize = wheel->items[static_cast<std::size_t>(slot)]->GetData();
        ASSERT_TRUE(g.h().StepUntil([] { return Coin() || Unlock(); }, 2 * 60));
        if (prize.type == ToolItemType::Coin) {
            ASSERT_TRUE(g.Reach(Coin));
            EXPECT_EQ(Coin()->coinTxt->text(), "+" + std::to_string(prize.id));
            EXPECT_EQ(Db().GetMoney(), moneyBefore + prize.id);
            // Showing the coin screen again on the live instance pays nothing more.
            Coin()->Init(prize.id);
            EXPECT_EQ(Db().GetMoney(), moneyBefore + prize.id);
        } else {
            ASSERT_TRUE(g.Reach(Unlock));
            EXPECT_EQ(Unlock()->myData, prize);
            EXPECT_EQ(Db().GetMoney(), moneyBefore);
        }
        if (spin == 0) ProgressionGame::Shoot("lucky-wheel-prize");
    }
}

// What the autoplayer and the tests read of the two screens: phase, buttons and the coins won.
TEST(LuckyWheel, TheWheelAndTheCoinScreenPublishWhatTheyShow) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenWheel(g));
    std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::LuckyWheelScreen);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->phase, "ready");
    ASSERT_TRUE(view->FindButton("SpinButton"));
    EXPECT_TRUE(view->FindButton("SpinButton")->usable);
    g.Tap(Wheel()->spinBtn);
    view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::LuckyWheelScreen);
    EXPECT_EQ(view->phase, "spinning");
    EXPECT_FALSE(view->FindButton("SpinButton")->usable);
    Wheel()->Init();
    Wheel()->Reward({ToolItemType::Coin, 300});
    ASSERT_TRUE(g.Reach(Coin));
    view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::LuckyCoinScreen);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->phase, "showing the prize");
    EXPECT_EQ(view->Figure("won"), 300);
    EXPECT_TRUE(view->FirstUsable({"SpinButton"}));
    EXPECT_FALSE(CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::LuckyWheelScreen));
}

TEST(LuckyWheel, TheRingHasTwelveLightsThatBlinkInTurn) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenWheel(g));
    const auto& lights = Wheel()->lightItems;
    ASSERT_EQ(lights.size(), 12u);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        EXPECT_FLOAT_EQ(lights[i]->transform()->localEulerAngles().z, 30.0f * static_cast<float>(i));
        EXPECT_NE(lights[i]->isWhite(), lights[(i + 1) % lights.size()]->isWhite()) << i;
    }
    const bool first = lights[0]->isWhite();
    g.h().StepSeconds(0.6f);
    EXPECT_NE(lights[0]->isWhite(), first);
    EXPECT_NE(lights[0]->isWhite(), lights[1]->isWhite());
    ProgressionGame::Shoot("lucky-wheel");
    g.Tap(Wheel()->spinBtn);
    g.h().StepSeconds(1.0f);
    ProgressionGame::Shoot("lucky-wheel-spinning");
}

TEST(LuckyWheel, ASlotShowsItsPrizeAndEveryToolUnlockedLeavesOnlyCoins) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenWheel(g));
    g.h().Step(5);
    const auto& items = Wheel()->items;
    EXPECT_TRUE(Shown(items[0]->coinGO));
    EXPECT_EQ(items[1]->coinTxt->text(), "300");
    EXPECT_TRUE(Shown(items[2]->form));
    EXPECT_FALSE(Shown(items[2]->coinGO));
    EXPECT_TRUE(Shown(items[4]->drill));
    EXPECT_TRUE(items[4]->drill->sprite());
    for (int id = 2; id <= 9; ++id) Db().SetUnlockedForm(id);
    for (int id = 2; id <= 7; ++id) Db().SetUnlockedDrill(id);
    Wheel()->Init();
    g.h().Step(5);
    EXPECT_EQ(items[2]->GetData(), ToolItemData(ToolItemType::Coin, 150));
    EXPECT_EQ(items[4]->GetData(), ToolItemData(ToolItemType::Coin, 300));
    EXPECT_FALSE(Shown(items[2]->form));
    EXPECT_TRUE(Shown(items[4]->coinGO));
}

// The tutorial's first reward: a coin prize moves the index on before the coin screen opens; a tool
// prize is claimed for free, which moves it on too.
TEST(LuckyWheel, TheTutorialsFirstRewardIsACoinPrizeOrAFreeTool) {
    {
        ProgressionGame g(2);
        ASSERT_TRUE(g.game.ok);
        ASSERT_TRUE(OpenWheel(g));
        const int money = Db().GetMoney();
        Wheel()->Reward({ToolItemType::Coin, 150});
        EXPECT_EQ(Db().GetTutIndex(), 3);
        EXPECT_EQ(Db().GetMoney(), money + 150);
        ASSERT_TRUE(g.Reach(Coin));
    }
    {
        ProgressionGame g(2);
        ASSERT_TRUE(g.game.ok);
        ASSERT_TRUE(OpenWheel(g));
        Wheel()->Reward({ToolItemType::Drill, 2});
        ASSERT_TRUE(g.Reach(Unlock));
        EXPECT_EQ(Db().GetTutIndex(), 2);
        EXPECT_TRUE(Shown(Unlock()->freeBtn));
        EXPECT_FALSE(Shown(Unlock()->claimBtn));
        EXPECT_FALSE(Shown(Unlock()->skipBtn));
        g.Tap(Unlock()->freeBtn);
        EXPECT_EQ(Db().GetTutIndex(), 3);
        EXPECT_EQ(Db().GetUnlockedDrill(2), 1);
        EXPECT_EQ(Db().GetCurrentDrillId(), 2);
        ASSERT_TRUE(g.Reach(Home));
    }
}

TEST(LuckyWheel, APrizeIsHandedOnOncePerOpening) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenWheel(g));
    const int money = Db().GetMoney();
    Wheel()->Reward({ToolItemType::Coin, 300});
    Wheel()->Reward({ToolItemType::Coin, 300});
    EXPECT_EQ(Db().GetMoney(), money + 300);
}

// A wheel replaced while it settles (another screen spawned over it) hands nothing on: its settle
// belonged to it.
TEST(LuckyWheel, AWheelThatIsGoneHandsNoPrizeOn) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenWheel(g));
    const int money = Db().GetMoney();
    g.Tap(Wheel()->spinBtn);
    ASSERT_TRUE(
        g.h().StepUntil([] { return Wheel()->phase() == LuckyWheelScreenController::Phase::Settling; }, 5 * 60));
    UI().SpawnHomeScreenUI();
    g.h().StepSeconds(2);
    EXPECT_FALSE(Wheel());
    EXPECT_FALSE(Coin());
    EXPECT_FALSE(Unlock());
    EXPECT_EQ(Db().GetMoney(), money);
}

class LuckyCoin : public testing::Test {
protected:
    void OpenWithPrize(ProgressionGame& g, int amount) {
        ASSERT_TRUE(g.game.ok);
        ASSERT_TRUE(OpenWheel(g));
        Wheel()->Reward({ToolItemType::Coin, amount});
        ASSERT_TRUE(g.Reach(Coin));
    }
};

TEST_F(LuckyCoin, SkippingKeepsTheCoinsAndGoesHome) {
    ProgressionGame g;
    const int money = Db().GetMoney();
    OpenWithPrize(g, 150);
    ProgressionGame::Shoot("lucky-coin");
    EXPECT_EQ(Db().GetMoney(), money + 150);
    g.Tap(Coin()->skipBtn);
    g.Tap(Coin()->skipBtn);
    ASSERT_TRUE(g.Reach(Home));
    EXPECT_EQ(Db().GetMoney(), money + 150);
}

TEST_F(LuckyCoin, AnotherSpinForAnAdvertisementOpensAFreshWheel) {
    ProgressionGame g;
    OpenWithPrize(g, 150);
    // Claimed since the first spin: the fresh wheel offers the next form.
    Db().SetUnlockedForm(2);
    g.Tap(Coin()->spinBtn);
    EXPECT_TRUE(Coin()->waitingForAd());
    EXPECT_FALSE(Coin()->skipBtn->IsInteractable());
    EXPECT_FALSE(Coin()->spinBtn->IsInteractable());
    // Skip waits with it: a skip now and the answer would open a wheel over where the skip led.
    Coin()->OnClickSkipButton();
    EXPECT_FALSE(Coin()->isLeaving());
    EXPECT_FALSE(UI().IsTransition());
    ASSERT_TRUE(g.Reach(Wheel, 10 * 60));
    EXPECT_EQ(Wheel()->phase(), LuckyWheelScreenController::Phase::Ready);
    EXPECT_EQ(Wheel()->items[2]->GetData(), ToolItemData(ToolItemType::Form, 3));
}

TEST_F(LuckyCoin, ASkippedAdvertisementChangesNothing) {
    ProgressionGame g(8, "skipped");
    OpenWithPrize(g, 300);
    g.Tap(Coin()->spinBtn);
    ASSERT_TRUE(g.h().StepUntil([] { return Coin() && !Coin()->waitingForAd(); }, 10 * 60));
    EXPECT_TRUE(Coin()->skipBtn->IsInteractable());
    EXPECT_TRUE(Coin()->spinBtn->IsInteractable());
    g.h().StepSeconds(1);
    EXPECT_FALSE(Wheel());
    EXPECT_TRUE(Shown(Coin()));
}

// A rewarded answer that comes after the screen has gone opens no wheel over what came next.
TEST_F(LuckyCoin, AnAnswerAfterTheScreenHasGoneIsIgnored) {
    ProgressionGame g;
    OpenWithPrize(g, 150);
    g.Tap(Coin()->spinBtn);
    ASSERT_TRUE(Coin()->waitingForAd());
    UI().SpawnHomeScreenUI();
    g.h().StepSeconds(5);
    EXPECT_FALSE(Wheel());
    EXPECT_TRUE(Home());
}

// After the day's last customer the coin screen's skip opens the new-day furniture shop once that
// shop exists, else the home screen; a tool prize goes by the unlock screen, which ends at home.
TEST_F(LuckyCoin, AfterTheDaysLastCustomerAToolPrizeEndsAtHome) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    GameController::Instance()->isLastCustomerToday = true;
    ASSERT_TRUE(OpenWheel(g));
    const int day = Db().GetGameDay();
    Wheel()->Reward({ToolItemType::Form, 2});
    ASSERT_TRUE(g.Reach(Unlock));
    g.Tap(Unlock()->skipBtn);
    ASSERT_TRUE(g.Reach(Home));
    EXPECT_FALSE(CoreUI::UIManager::IsSpawned(CoreUI::SpawnSlot::FurnitureShopScreen));
    EXPECT_EQ(Db().GetGameDay(), day);
    EXPECT_EQ(Db().GetUnlockedForm(2), 0);
}

}  // namespace
