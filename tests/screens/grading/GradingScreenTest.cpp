#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/game/GameController.h"
#include "core/ui/ScreenView.h"
#include "core/ui/SpawnBindings.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/handresult/HandResultController.h"
#include "screens/rewards/MoneyUIController.h"
#include "sdk/services/MediationService.h"
#include "tests/screens/grading/GradingGame.h"

namespace {

using GamePlay::CustomerRequestType;
using GradingTest::GradingGame;
using GradingTest::Screen;

int LitStars() {
    int lit = 0;
    for (Engine::Transform* star : Screen()->stars)
        if (star->GetChild(1)->gameObject()->activeSelf()) ++lit;
    return lit;
}

struct ScreenCase {
    const char* name;
    bool isVip;
    GamePlay::CustomerRequestData request;
    GradingGame::Design design;
    int stars;
    int pay;
    // Where the picture beside the stars comes from when her request was missed; null when none shows.
    const char* missedIcon = nullptr;
};

class GradingScreenGrades : public testing::TestWithParam<ScreenCase> {};

// The screen shows the grade and the pay the sequencer stored as pending for this customer.
TEST_P(GradingScreenGrades, ShowsTheStarsAndThePayStoredWithTheCustomer) {
    const ScreenCase c = GetParam();
    GradingGame grading;
    ASSERT_TRUE(grading.FinishCustomer(c.isVip, c.request, c.design));
    EXPECT_EQ(GradingGame::Pending(), c.pay) << "stored with the customer, before any screen pays it";
    ASSERT_TRUE(grading.OpenGrading());
    grading.game.h().StepSeconds(2.6f);  // the last star has settled
    EXPECT_EQ(LitStars(), c.stars);
    EXPECT_EQ(Screen()->bonusMoney, c.pay);
    EXPECT_EQ(Screen()->bonusMoneyTxt->text(), std::to_string(c.pay));
    EXPECT_TRUE(Screen()->bonusMoneyTxt->transform()->parent()->gameObject()->activeSelf());
    // The published view says the same, and offers both ways to take the pay.
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GradingScreenUI);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Figure("stars"), c.stars);
    EXPECT_EQ(view->Figure("pay"), c.pay);
    EXPECT_EQ(view->phase, "waiting for the player");
    ASSERT_NE(view->FindButton("ThanksButton"), nullptr);
    EXPECT_EQ(view->FindButton("ThanksButton")->button, Screen()->tksBtn);
    EXPECT_TRUE(view->FindButton("ThanksButton")->usable);
    // A missed request shows what she asked for beside the stars; a met one shows nothing there.
    const Engine::GameObject* missed = Screen()->missedRequest;
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->activeInHierarchy(), c.missedIcon != nullptr);
    if (c.missedIcon) {
        const auto sprite = Screen()->missedRequestIcon->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->name().find(c.missedIcon), std::string::npos) << sprite->name();
        EXPECT_GT(missed->transform()->localScale().x, 0.99f) << "popped in by the time the stars have lit";
    }
    if (c.stars == 3 && !c.isVip) GradingGame::Shoot("grading-3-stars");
    if (c.stars == 2 && !c.isVip) GradingGame::Shoot("grading-2-stars");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradingScreenGrades,
    testing::Values(
        ScreenCase{"NoRequest", false, {CustomerRequestType::None, -1}, {}, 3, 320},
        ScreenCase{"VipWithoutRequest", true, {CustomerRequestType::None, -1}, {}, 3, 640},
        ScreenCase{"ShapeRequestMet", false, {CustomerRequestType::Shape, 1}, {}, 3, 320},
        ScreenCase{"GlowColourForAColourRequest",
                   false,
                   {CustomerRequestType::Color, 1},
                   [](GamePlay::GamePlayController& s) {
                       s.nailData.colorSO = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderGlow, 1);
                   },
                   2,
                   260,
                   "ColorIcons/Powders/Normal/1/Icon."},
        ScreenCase{"VipMarbleForAStencilRequest",
                   true,
                   {CustomerRequestType::Stencil, 2},
                   [](GamePlay::GamePlayController& s) { s.marbleData.id = 2; },
                   2,
                   520,
                   "Stencils/2/Icon."},
        ScreenCase{"ShapeRequestMissed", false, {CustomerRequestType::Shape, 4}, {}, 2, 260, "ShapeRequestIcons/4."},
        ScreenCase{"AnotherAccessory",
                   false,
                   {CustomerRequestType::Accessory, 3},
                   [](GamePlay::GamePlayController& s) {
                       s.nailData.option = GamePlay::NailOption::Accessory;
                       s.accessoryData.id = 5;
                   },
                   2,
                   260,
                   "Accessories/3/Icon"},
        ScreenCase{"NoMarbleForAMarbleRequest", false, {CustomerRequestType::Marble, 3}, {}, 2, 260, "Marble/3/Icon"}),
    [](const auto& info) { return std::string(info.param.name); });

// Stars light one after another, half a second apart from the reveal on.
TEST(GradingScreen, StarsLightAtHalfSecondIntervalsAfterTheReveal) {
    GradingGame grading;
    ASSERT_TRUE(grading.Reach(false, {CustomerRequestType::None, -1}));
    std::array<int, 3> litAt{-1, -1, -1};
    for (int frame = 0; frame < 150; ++frame) {
        for (std::size_t i = 0; i < 3; ++i)
            if (litAt[i] < 0 && Screen()->stars[i]->GetChild(1)->gameObject()->activeSelf()) litAt[i] = frame;
        const int lit = static_cast<int>(std::count_if(litAt.begin(), litAt.end(), [](int at) { return at >= 0; }));
        EXPECT_EQ(CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GradingScreenUI)->Figure("stars"), lit) << frame;
        grading.game.h().Step();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(litAt[i] / 60.0f, 0.5f * static_cast<float>(i + 1), 2.5f / 60) << "star " << i;
        EXPECT_FALSE(Screen()->stars[i]->GetChild(0)->gameObject()->activeSelf()) << "star " << i;
    }
}

// Paying: a watched advertisement doubles the pay, a refused one leaves both buttons for another
// choice and the thanks button then pays the single amount, once. Either way the pending pay is
// gone with the same write, and the screen leaves (the day's first customer goes on to the lucky
// wheel).
struct PayCase {
    const char* name;
    const char* adEnds;
    bool tapAds;
    bool tapThanksAfter;
    int paid;
};

class GradingScreenPays : public testing::TestWithParam<PayCase> {};

TEST_P(GradingScreenPays, PaysOnceAndClearsThePendingPay) {
    const PayCase c = GetParam();
    GradingGame grading(c.adEnds);
    ASSERT_TRUE(grading.Reach(true, {CustomerRequestType::None, -1}));
    const int before = GradingGame::Money();
    ASSERT_TRUE(grading.game.h().StepUntil(
        [] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }, 5 * 60));
    grading.game.h().StepSeconds(2.0f);  // both buttons have grown in
    if (c.tapAds) {
        grading.TapButton(Screen()->adsBtn);
        EXPECT_FALSE(Screen()->tksBtn->interactable()) << "no second choice while the advertisement runs";
        grading.TapButton(Screen()->tksBtn);
        ASSERT_TRUE(
            grading.game.h().StepUntil([] { return Screen()->paying() || Screen()->tksBtn->interactable(); }, 5 * 60));
    }
    if (c.tapThanksAfter) {
        EXPECT_FALSE(Screen()->paying()) << "a refused advertisement pays nothing";
        EXPECT_EQ(GradingGame::Money(), before);
        EXPECT_TRUE(Screen()->adsBtn->interactable());
        grading.TapButton(Screen()->tksBtn);
        grading.TapButton(Screen()->tksBtn);
    }
    ASSERT_TRUE(Screen()->paying());
    EXPECT_EQ(GradingGame::Money(), before + c.paid) << "stored before the coins fly";
    EXPECT_EQ(GradingGame::Pending(), 0);
    // The pay under the stars ends on what was paid: a doubled pay counts up to it.
    const std::string shownPay = Screen()->bonusMoneyTxt->text();
    if (c.tapAds && !c.tapThanksAfter) {
        EXPECT_NE(shownPay, std::to_string(c.paid)) << "it counts, it does not jump";
    }
    grading.game.h().StepSeconds(1.0f);
    EXPECT_EQ(Screen()->bonusMoneyTxt->text(), std::to_string(c.paid));
    if (c.paid == 640) {
        grading.game.h().StepSeconds(0.6f);
        GradingGame::Shoot("grading-coin-burst");
    }
    // Read each frame while the screen is there: it goes as the wheel comes.
    std::string shown;
    std::optional<CoreUI::ScreenView> view;
    ASSERT_TRUE(grading.game.h().StepUntil(
        [&] {
            if (Screen()) {
                shown = Screen()->moneyUI->moneyTxt->text();
                view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::GradingScreenUI);
            }
            return CoreUI::UIManager::IsSpawned(CoreUI::SpawnSlot::LuckyWheelScreen);
        },
        6 * 60))
        << "the screen leaves once the coins have landed";
    EXPECT_EQ(shown, std::to_string(before + c.paid));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->phase, "paying");
    EXPECT_EQ(view->Figure("coins"), before + c.paid) << "the counter as the player sees it";
    EXPECT_EQ(GradingGame::Money(), before + c.paid);
}

INSTANTIATE_TEST_SUITE_P(Cases, GradingScreenPays,
                         testing::Values(PayCase{"Thanks", "watched", false, true, 640},
                                         PayCase{"WatchedAdvertisementDoubles", "watched", true, false, 1280},
                                         PayCase{"RefusedAdvertisementThenThanks", "skipped", true, true, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

// The photograph is the saved screenshot read back; when it cannot be read, the hand result's own
// capture; failing both, the authored placeholder, never an empty picture.
TEST(GradingScreen, ShowsTheSavedPhotographOrAStandIn) {
    GradingGame grading;
    ASSERT_TRUE(grading.Reach(false, {CustomerRequestType::None, -1}));
    ASSERT_TRUE(Screen()->resultImg->sprite());
    EXPECT_GT(Screen()->resultImg->sprite()->rect().width, 54) << "the finished hand's photograph";
    auto* result =
        dynamic_cast<GamePlay::HandResultController*>(GradingTest::BootedGame::Sequencer()->handResult.Get());
    ASSERT_TRUE(result && result->saveTexture);
    EXPECT_EQ(Screen()->resultImg->sprite()->texture(), result->saveTexture)
        << "one copy of the photograph: the file just written is not decoded a second time";
    // That copy is kept at the size this frame shows it: the frame and the finished hand agree on it.
    const Engine::Vec2 frame = Screen()->resultImg->rectTransform()->sizeDelta();
    EXPECT_EQ(frame.x, GamePlay::HandResultController::GRADING_PHOTO_SIZE.x);
    EXPECT_EQ(frame.y, GamePlay::HandResultController::GRADING_PHOTO_SIZE.y);
    EXPECT_LT(result->saveTexture->height(), 1920 / 2) << "not a screen-sized texture";
    // Hidden under the grading screen, the finished hand lets its full-screen pictures go.
    for (const Engine::SpriteRenderer* picture : {result->bg, result->hand}) EXPECT_EQ(picture->sprite(), nullptr);
    const auto background = Engine::StreamingAssets::Resolve("ResultHand/BG/Normal.jpg");
    ASSERT_TRUE(background);
    EXPECT_EQ(Engine::TextureCache::Get().Find("streaming:" + background->generic_string()), nullptr);

    // Spawned again under a cover, as the hand result does, once the cover of the last one has gone.
    auto respawn = [&grading] {
        if (!grading.game.h().StepUntil([] { return !GradingTest::BootedGame::UI()->IsTransition(); }, 120))
            return false;
        CoreUI::UIManager::Instance()->StartTransition(0.1f,
                                                       [] { CoreUI::UIManager::Instance()->SpawnGradingScreenUI(); });
        return grading.game.h().StepUntil([] { return !Screen() || !Screen()->revealed(); }, 120) &&
               grading.game.h().StepUntil([] { return Screen() && Screen()->revealed(); }, 120);
    };
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // Written over, the file is what is shown: the shared capture no longer stands for it.
    ASSERT_TRUE(GameController::Instance()->SaveTexturesToJpg(Engine::Image(60, 96), db->GetAmountSavedImage()));
    ASSERT_TRUE(respawn());
    ASSERT_TRUE(Screen()->resultImg->sprite());
    EXPECT_EQ(Screen()->resultImg->sprite()->rect().width, 60);

    db->SetAmountSavedImage(5);
    Engine::Image photo(54, 96);
    ASSERT_TRUE(GameController::Instance()->SaveTexturesToJpg(photo, 5));
    ASSERT_TRUE(respawn());
    ASSERT_TRUE(Screen()->resultImg->sprite());
    EXPECT_EQ(Screen()->resultImg->sprite()->rect().width, 54);

    db->SetAmountSavedImage(6);  // never written: the finished hand's own capture stands in
    ASSERT_TRUE(respawn());
    ASSERT_TRUE(Screen()->resultImg->sprite());
    EXPECT_EQ(Screen()->resultImg->sprite()->texture(), result->saveTexture);

    result->saveTexture.reset();  // and without it, the layout's placeholder
    ASSERT_TRUE(respawn());
    ASSERT_TRUE(Screen()->resultImg->sprite()) << "the layout's placeholder";
    EXPECT_NE(Screen()->resultImg->sprite()->texture(), nullptr);
    EXPECT_LT(Screen()->resultImg->sprite()->rect().width, 1000) << "not a screen-sized capture";
}

// Leaving on the grading screen (or being killed there) keeps the customer's pay: the next launch
// on the same data folder pays it once, and a launch after the screen paid pays nothing more.
TEST(GradingScreen, PayLeftOnTheScreenReachesTheMoneyOnceAtTheNextLaunch) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pinaveli_grading_pending_pay_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    {
        GradingGame grading("watched", data);
        ASSERT_TRUE(grading.Reach(false, {CustomerRequestType::None, -1}));
        EXPECT_EQ(GradingGame::Money(), 0);
        EXPECT_EQ(GradingGame::Pending(), 320);
    }
    for (int launch = 0; launch < 2; ++launch) {
        GradingGame again("watched", data);
        ASSERT_TRUE(again.game.ok);
        EXPECT_EQ(GradingGame::Money(), 320) << "launch " << launch;
        EXPECT_EQ(GradingGame::Pending(), 0) << "launch " << launch;
    }
    {
        GradingGame second("watched", data);
        ASSERT_TRUE(second.Reach(false, {CustomerRequestType::None, -1}));
        second.game.h().StepSeconds(2.0f);
        second.TapButton(Screen()->tksBtn);
        ASSERT_TRUE(Screen()->paying());
        EXPECT_EQ(GradingGame::Money(), 640);
    }
    GradingGame last("watched", data);
    ASSERT_TRUE(last.game.ok);
    EXPECT_EQ(GradingGame::Money(), 640) << "paid by the screen, not again at launch";
    std::filesystem::remove_all(data);
}

// The same with the game process killed outright while the grading screen is up: a forked game plays
// a customer to her grading screen and kills itself with SIGKILL before anything pays her; the game
// launched next on its data folder has her pay, once.
TEST(GradingScreen, PayOfAGameKilledOnTheScreenReachesTheMoneyAtTheNextLaunch) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pinaveli_grading_killed_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            GradingGame grading("watched", data);
            if (!grading.Reach(true, {CustomerRequestType::None, -1}) || GradingGame::Pending() != 640) _exit(3);
            grading.game.h().StepSeconds(1.0f);
            raise(SIGKILL);
        }
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself, status " << status;
    for (int launch = 0; launch < 2; ++launch) {
        GradingGame again("watched", data);
        ASSERT_TRUE(again.game.ok);
        EXPECT_EQ(GradingGame::Money(), 640) << "launch " << launch;
        EXPECT_EQ(GradingGame::Pending(), 0) << "launch " << launch;
        EXPECT_EQ(DataCore::DataBaseManager::Instance()->GetTotalCustomer(), 1) << "launch " << launch;
    }
    std::filesystem::remove_all(data);
}

}  // namespace
