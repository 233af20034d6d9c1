/*
 * Drives the nail option chooser in a booted game and checks three of its rules: which options
 * cost an advertisement, how a tap moves the tutorial index, and where the badge for the
 * customer's request hangs. Chooser brings the game to the open popup by removing the drill
 * instead of playing it, and its ok flag has to be asserted before the popup is touched. Taps go
 * through the harness as screen positions, and the results are read back from the sequencer's nail
 * data, the tutorial index and the popup's own widgets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/data/CustomerDataSO.h"
#include "core/data/DataAssets.h"
#include "core/ui/UIGuideController.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/StepsUIController.h"
#include "sdk/services/MediationService.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "stations/drill/NailCleanController.h"
#include "tests/support/BootedGame.h"

namespace {

using GamePlay::ChooseNailOptionPopup;
using GamePlay::CustomerRequestType;
using GamePlay::NailOption;
using GameplayTest::BootedGame;

enum class Option { Stencils, Accessories, Marble, Painting };

// Looks the popup up afresh on each call, since a choice may release it and a later spawn may fill
// the slot again. Null while the slot is empty.
ChooseNailOptionPopup* Popup() { return BootedGame::UI()->chooseNailOptionPop.Get(); }

// A decoration with a popup of its own (accessories, painting) releases the chooser with the popup
// layer, so after a choice the chooser is either hidden or gone.
bool ChooserPutAway() {
    const ChooseNailOptionPopup* live = Popup();
    return !live || !live->gameObject()->activeSelf();
}

Engine::Button* ButtonOf(ChooseNailOptionPopup& popup, Option option) {
    switch (option) {
        case Option::Stencils: return popup.stencilsBtn;
        case Option::Accessories: return popup.accessoriesBtn;
        case Option::Marble: return popup.marbleBtn;
        case Option::Painting: return popup.paintingBtn;
    }
    return nullptr;
}

NailOption NailOptionOf(Option option) {
    switch (option) {
        case Option::Stencils: return NailOption::Stencil;
        case Option::Accessories: return NailOption::Accessory;
        case Option::Marble: return NailOption::Marble;
        case Option::Painting: return NailOption::Painting;
    }
    return NailOption::None;
}

// The middle of a widget in reference units (the harness's screen is the reference size).
Engine::Vec2 CentreOf(const Engine::GameObject& widget) {
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 200) and
    // (300, 260) give (200, 230). The cast is not checked, so the widget must have a
    // RectTransform.
    const auto corners = dynamic_cast<const Engine::RectTransform*>(widget.transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void Shoot(const char* name) {
    const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
    if (!dir) return;
    Engine::Image frame;
    if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
}

// Advertisements finish by themselves: watched to the reward, or closed before it.
std::string AdSettings(const char* finish) {
    // The finish is spliced in between two raw strings; the second closes the quote and the three
    // braces that the first one opened.
    return std::string(R"({"sdk": {"ads": {"latencySeconds": 0.1, "lengthSeconds": 1, "autoFinish": ")") + finish +
           R"("}}})";
}

// A customer's gameplay up to the chooser, opened the way filing opens it when its last nail is done.
class Chooser {
public:
    // A constructor cannot use gtest's fatal assertions, so each early exit leaves ok false and
    // the test asserts on it instead.
    Chooser(int tutIndex, bool isVip, GamePlay::CustomerRequestData request = {CustomerRequestType::None, -1},
            const char* finish = "watched")
        : game(tutIndex, AdSettings(finish)) {
        if (!game.ok) return;
        // A copy of the loaded customer, so the VIP flag set below stays with this game and is not
        // written into the loaded data.
        auto customer = std::make_shared<GamePlay::CustomerDataSO>(*GamePlay::DataAssets::LoadCustomerDataSO(1));
        customer->isVip = isVip;
        GameController* controller = GameController::Instance();
        // A newcomer is routed into the tutorial customer by start-up itself.
        if (tutIndex > 1) controller->Play();
        controller->customerData = {customer, request};
        ok = game.h().StepUntil(
            [] {
                const GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->state() != GamePlay::GamePlayState::LoadingHand && !BootedGame::UI()->IsTransition();
            },
            5 * 60);
        if (!ok) return;
        // Filing is done with: the drill (if she has one) goes, and the chooser comes up.
        if (auto* drill = dynamic_cast<GamePlay::NailCleanController*>(BootedGame::Sequencer()->nailClean.Get()))
            drill->DestroyThis();
        if (CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get()) screen->HideInfinityDrag();
        BootedGame::UI()->SpawnChooseNailOptionPopup();
        ok = game.h().StepUntil([] { return Popup() && Popup()->gameObject()->activeInHierarchy(); }, 60);
        // The guide's dark cover fades in before the hand swings.
        game.h().StepSeconds(0.5f);
    }
    // Neither the popup nor the button is checked for null, so the chooser must be known to be up.
    // The position is worked out at each tap, which keeps it right for a button the guide has
    // moved.
    void Tap(Option option) { game.h().Tap(CentreOf(*ButtonOf(*Popup(), option)->gameObject())); }
    static int TutIndex() { return DataCore::DataBaseManager::Instance()->GetTutIndex(); }
    static NailOption Chosen() { return BootedGame::Sequencer()->nailData.option; }

    BootedGame game;
    bool ok = false;
};

struct AdRule {
    const char* name;
    int tutIndex;
    bool isVip;
    bool needsAd;
};

class OptionChooserAds : public ::testing::TestWithParam<AdRule> {};

// Outside the tutorial a customer who is not a VIP pays for the accessory, marble and painting
// options with a rewarded advertisement; the stencil never asks for one.
TEST_P(OptionChooserAds, MarksAndAsksForAnAdvertisementByTutorialIndexAndVip) {
    const AdRule rule = GetParam();
    Chooser chooser(rule.tutIndex, rule.isVip);
    ASSERT_TRUE(chooser.ok);
    if (rule.needsAd) {
        // The simulated advertisement has 0.1 seconds of latency before it is available; a tap
        // sooner than that would test a missing advertisement instead.
        ASSERT_TRUE(chooser.game.h().StepUntil(
            [] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }));
    }
    // In the advertisement case this pointer stays usable until the reward, because the popup
    // stays open while waiting. After a choice it may dangle, so ChooserPutAway asks the slot
    // again.
    ChooseNailOptionPopup* popup = Popup();
    EXPECT_EQ(popup->isWatchAds, rule.needsAd);
    EXPECT_EQ(popup->accessoriesBanner->sprite(), rule.needsAd ? popup->accessoriesAds : popup->accessoriesNoAds);
    EXPECT_EQ(popup->marbleBanner->sprite(), rule.needsAd ? popup->marbleAds : popup->marbleNoAds);
    EXPECT_EQ(popup->paintingBanner->sprite(), rule.needsAd ? popup->paintingAds : popup->paintingNoAds);
    if (rule.tutIndex == 8 && !rule.isVip) Shoot("option-chooser-ads");
    // What the autoplayer reads: the four options, locked as their banners say.
    const CoreUI::ListView view = popup->View();
    ASSERT_EQ(view.items.size(), 4u);
    // At index 8 without VIP this expects the stencil open and the other three locked; in the
    // remaining rows all four are open. The size is asserted first, since an empty list would pass
    // the loop unchecked.
    for (const CoreUI::ListItemView& option : view.items)
        EXPECT_EQ(option.locked, rule.needsAd && option.id != static_cast<int>(NailOption::Stencil)) << option.id;
    EXPECT_FALSE(view.waiting);

    chooser.Tap(Option::Painting);
    if (!rule.needsAd) {
        EXPECT_EQ(Chooser::Chosen(), NailOption::Painting) << "chosen at once, no advertisement";
        EXPECT_TRUE(ChooserPutAway());
        return;
    }
    EXPECT_TRUE(popup->isWaitingForAd());
    EXPECT_TRUE(popup->View().waiting);
    EXPECT_EQ(Chooser::Chosen(), NailOption::None) << "nothing is chosen before the reward";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    chooser.Tap(Option::Marble);
    // The wait ends at the first choice of whatever kind, so a marble choice from the second tap
    // would end it too and show up in the next check.
    ASSERT_TRUE(chooser.game.h().StepUntil([] { return Chooser::Chosen() != NailOption::None; }, 5 * 60));
    EXPECT_EQ(Chooser::Chosen(), NailOption::Painting) << "a second tap while the advertisement runs asks for nothing";
    EXPECT_TRUE(ChooserPutAway());
}

// Indexes 7 and 8 are the two sides of the boundary: 7 is still free and 8 asks for an
// advertisement. The last row keeps 8 and changes the VIP flag, which lifts the demand again.
INSTANTIATE_TEST_SUITE_P(
    Chooser, OptionChooserAds,
    ::testing::Values(AdRule{"TutorialCustomer", 1, false, false}, AdRule{"LastGuidedStep", 7, false, false},
                      AdRule{"PastTheTutorial", 8, false, true}, AdRule{"VipPastTheTutorial", 8, true, false}),
    [](const ::testing::TestParamInfo<AdRule>& info) { return std::string(info.param.name); });

TEST(OptionChooser, ARefusedAdvertisementLeavesThePopupOpenWithNothingChosen) {
    Chooser chooser(8, false, {CustomerRequestType::None, -1}, "skipped");
    ASSERT_TRUE(chooser.ok);
    ASSERT_TRUE(
        chooser.game.h().StepUntil([] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }));
    chooser.Tap(Option::Accessories);
    // The flag falling marks the end of the advertisement. The half second after it gives a late
    // choice time to show itself before None is expected.
    ASSERT_TRUE(chooser.game.h().StepUntil([] { return !Popup()->isWaitingForAd(); }, 5 * 60));
    chooser.game.h().StepSeconds(0.5f);
    EXPECT_EQ(Chooser::Chosen(), NailOption::None);
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    chooser.Tap(Option::Stencils);
    EXPECT_EQ(Chooser::Chosen(), NailOption::Stencil) << "the player can choose again";
}

struct TutorialTap {
    const char* name;
    int tutIndex;
    Option guided;  // meaningful only when the index guides a button
    bool isGuided;
    Option tapped;
    int indexAfter;
};

class OptionChooserTutorial : public ::testing::TestWithParam<TutorialTap> {};

TEST_P(OptionChooserTutorial, TheIndexAdvancesByTheGuidedTapAndByAnyChoiceOfTheTutorialCustomer) {
    const TutorialTap tap = GetParam();
    Chooser chooser(tap.tutIndex, false);
    ASSERT_TRUE(chooser.ok);
    ChooseNailOptionPopup* popup = Popup();
    ASSERT_EQ(popup->guide->gameObject()->activeSelf(), tap.isGuided);
    if (tap.isGuided) {
        // The guide lifts a button by making it a child of its own transform, so the parent tells
        // whether it is lifted.
        EXPECT_EQ(ButtonOf(*popup, tap.guided)->transform()->parent(), popup->guide->transform())
            << "the guided button sits above the dark cover";
        EXPECT_TRUE(popup->guide->handRect->gameObject()->activeSelf());
        if (tap.tutIndex == 1) Shoot("option-chooser");
    }

    chooser.Tap(tap.tapped);
    // The choice has to go through for an unguided button too: at 6 a tap on marble chooses marble
    // and leaves the index at 6.
    EXPECT_EQ(Chooser::Chosen(), NailOptionOf(tap.tapped)) << "the dark cover is only a picture";
    EXPECT_EQ(Chooser::TutIndex(), tap.indexAfter);
    EXPECT_EQ(BootedGame::Sequencer()->nailFile.Get(), nullptr) << "the filing station leaves with the choice";
    chooser.game.h().StepSeconds(0.5f);
    if (const ChooseNailOptionPopup* live = Popup()) {
        EXPECT_FALSE(live->guide->gameObject()->activeSelf()) << "the hand and the cover fade out";
    }

    // The next chooser puts the lifted button back where it was.
    chooser.game.h().Step();
    BootedGame::UI()->SpawnChooseNailOptionPopup();
    ASSERT_TRUE(chooser.game.h().StepUntil([] { return Popup() && Popup()->gameObject()->activeInHierarchy(); }, 60));
    // Where the index did not move, the same step is still due and the button may be lifted again,
    // so those rows are left out. After 6 becomes 7, the stencil button has to be back although
    // marble is the guided one now.
    if (tap.isGuided && tap.indexAfter != tap.tutIndex) {
        EXPECT_NE(ButtonOf(*Popup(), tap.guided)->transform()->parent(), Popup()->guide->transform());
    }
}

// At 1 each of the four choices leads to 2, whereas at 6 and 7 the guided button advances the
// index and another one does not. Index 3 has no guide and stays put.
INSTANTIATE_TEST_SUITE_P(
    Chooser, OptionChooserTutorial,
    ::testing::Values(TutorialTap{"GuidedAccessories", 1, Option::Accessories, true, Option::Accessories, 2},
                      // The tutorial customer must not come back: any choice passes her step.
                      TutorialTap{"TutorialCustomerTakesStencils", 1, Option::Accessories, true, Option::Stencils, 2},
                      TutorialTap{"TutorialCustomerTakesPainting", 1, Option::Accessories, true, Option::Painting, 2},
                      TutorialTap{"TutorialCustomerTakesMarble", 1, Option::Accessories, true, Option::Marble, 2},
                      TutorialTap{"GuidedStencils", 6, Option::Stencils, true, Option::Stencils, 7},
                      TutorialTap{"AnotherButtonDuringTheStencilStep", 6, Option::Stencils, true, Option::Marble, 6},
                      TutorialTap{"GuidedMarble", 7, Option::Marble, true, Option::Marble, 8},
                      TutorialTap{"AnotherButtonDuringTheMarbleStep", 7, Option::Marble, true, Option::Painting, 7},
                      TutorialTap{"NoGuideBetweenSteps", 3, Option::Stencils, false, Option::Stencils, 3}),
    [](const ::testing::TestParamInfo<TutorialTap>& info) { return std::string(info.param.name); });

struct Badge {
    const char* name;
    GamePlay::CustomerRequestData request;
    bool shown;
    Option on;
};

class OptionChooserBadge : public ::testing::TestWithParam<Badge> {};

TEST_P(OptionChooserBadge, MarksTheOptionTheCustomerAskedFor) {
    const Badge badge = GetParam();
    Chooser chooser(3, false, badge.request);
    ASSERT_TRUE(chooser.ok);
    ChooseNailOptionPopup* popup = Popup();
    EXPECT_EQ(popup->likeRect->gameObject()->activeSelf(), badge.shown);
    if (!badge.shown) return;
    // The badge becomes a child of the button asked for and its offset is relative to that parent,
    // so one LIKE_POSITION serves all three buttons tested.
    EXPECT_EQ(popup->likeRect->parent(), ButtonOf(*popup, badge.on)->transform());
    EXPECT_EQ(popup->likeRect->anchoredPosition().x, ChooseNailOptionPopup::LIKE_POSITION.x);
    EXPECT_EQ(popup->likeRect->anchoredPosition().y, ChooseNailOptionPopup::LIKE_POSITION.y);
}

// A decoration kind needs an id as well: Accessory with 9 shows the badge, with 0 it does not.
// Shape and Color are not among the chooser's options, so even an id of 3 shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Chooser, OptionChooserBadge,
    ::testing::Values(Badge{"Stencil", {CustomerRequestType::Stencil, 4}, true, Option::Stencils},
                      Badge{"Accessory", {CustomerRequestType::Accessory, 9}, true, Option::Accessories},
                      Badge{"Marble", {CustomerRequestType::Marble, 2}, true, Option::Marble},
                      Badge{"AccessoryWithoutId", {CustomerRequestType::Accessory, 0}, false, Option::Accessories},
                      Badge{"Shape", {CustomerRequestType::Shape, 3}, false, Option::Stencils},
                      Badge{"Color", {CustomerRequestType::Color, 3}, false, Option::Stencils}),
    [](const ::testing::TestParamInfo<Badge>& info) { return std::string(info.param.name); });

}  // namespace
