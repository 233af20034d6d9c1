/*
 * Drives the nail polish popup headless, by pressing its buttons and stepping the clock, and
 * checks what is locked, marked and chosen. The fixture's Start must run first in each test: it
 * sets up the SDK, a PolishWorld, the station and then the popup, and returns with the shape page
 * loaded. From there a tap on a shape or powder goes through the popup to the fake sequencer,
 * whose nailData and confirmation count the tests read back. Rewarded advertisements run on the
 * SDK's local services with short times, so the tests wait by stepping seconds. TearDown undoes
 * the process-wide SDK state so that the next test starts afresh.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <set>

#include "PolishTestSupport.h"
#include "core/data/Config.h"
#include "core/ui/ListItem.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Data.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKSetup.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/MediationService.h"
#include "sdk/services/SdkSettings.h"
#include "stations/popup/NailShapeUIItem.h"
#include "stations/popup/PowderColorUIItem.h"
#include "tests/support/TempFolder.h"

using namespace PolishTest;
using GamePlay::NailPolishPopup;
using Settings = HalcyraSDK::Services::SdkSettings;

namespace {

// The popup over a station whose form has come in, with the SDK started on its local services
// (quick answers) so that rewarded advertisements take their real path.
class PolishPopup : public testing::Test {
protected:
    // The order matters: old statics are cleared before the world is built, the preferences and
    // remote config are in place before Install starts the SDK, and the station exists before the
    // popup that acts on it through the sequencer. The default settings give a rewarded
    // advertisement that is watched to its end.
    void Start(int gameDay, int customerId, Settings settings = Quick()) {
        Engine::AppEvents::Reset();
        HalcyraSDK::SDKSetup::ResetAll();
        Engine::DataFolder::SetOverride(temp.path);
        world = std::make_unique<PolishWorld>(gameDay, customerId);
        HalcyraSDK::HX_Data::SetPreferenceStore(prefs.get());
        // Set before Install, so the SDK starts with a player who is not new.
        prefs->SetInt("IS_NEW_USER", 0);
        // The file goes into the folder that the data folder override names, with the collapsible
        // banner and the opening advertisements turned off so that only rewarded ones take part in
        // these tests.
        std::ofstream(temp.path / "remote-config.json")
            << R"({"show_collapsible_banner": false, "show_open_ads": false})";
        HalcyraSDK::SDKHost::SetLoadingQuery([] { return false; });
        HalcyraSDK::SDKHost::SetNoAdsNotice([this] { ++noAdsNotices; });
        HalcyraSDK::SDKSetup::Install(settings, prefs.get());
        ASSERT_TRUE(
            world->harness.StepUntil([] { return HalcyraSDK::FirebaseManager::Instance()->launchDecisionTaken(); }));
        // With fillRewarded off there is no rewarded video to wait for, so the wait would only run
        // out and fail the NoFill case.
        if (settings.ads.fillRewarded) {
            ASSERT_TRUE(world->harness.StepUntil(
                [] { return HalcyraSDK::Services::MediationService::IsRewardedVideoAvailable(); }));
        }

        station = world->SpawnStation();
        ASSERT_NE(station, nullptr);
        station->SetBaseNailSprite(Engine::SpriteStore::LoadStreaming("Hand/1/BaseNail.png"));
        station->Init();
        station->MoveForm();
        popup = world->SpawnPopup();
        ASSERT_NE(popup, nullptr);
        popup->ShowNailShape();
        ASSERT_TRUE(world->harness.StepUntil([&] { return Loaded(); }));
        world->harness.StepSeconds(1.6f);  // the panel's delay and slide
    }

    void TearDown() override {
        world.reset();  // the world goes first, then the SDK's statics
        HalcyraSDK::SDKSetup::ResetAll();
        // HX_Data was given a raw pointer to prefs, which the fixture destroys after TearDown, so
        // it has to let go of it here.
        HalcyraSDK::HX_Data::SetPreferenceStore(nullptr);
        Engine::AppEvents::Reset();
        Engine::DataFolder::SetOverride({});
    }

    // Short times keep the waits small: 0.1 s of latency and 1 s of advertisement come to about
    // 1.1 s, which the StepSeconds(3) calls in the tests cover with room to spare.
    static Settings Quick() {
        Settings s;
        s.ads.latencySeconds = 0.1f;
        s.ads.lengthSeconds = 1;
        s.ads.autoFinish = Settings::AutoFinish::Watched;
        s.consent.latencySeconds = 0.1f;
        s.remoteConfig.latencySeconds = 0.1f;
        s.analytics.latencySeconds = 0.1f;
        s.ids.mediationAppKey = "test-app-key";
        return s;
    }

    // Every shown item has its data and its icon.
    bool Loaded() const {
        // Ready: its data asset is in.
        auto done = [](const CoreUI::ListItem* item) {
            // An item that is switched off counts as done; a shown one needs both its data and a
            // visible icon.
            return !item->gameObject()->activeSelf() || (item->ready() && item->icon->gameObject()->activeSelf());
        };
        // activeInHierarchy leaves out items whose page is hidden, so only the page in sight is
        // waited for. A page with no visible items counts as loaded.
        for (auto& item : popup->shapeItems.items)
            if (item->gameObject()->activeInHierarchy() && !done(item.Get())) return false;
        for (auto& item : popup->powderItems.items)
            if (item->gameObject()->activeInHierarchy() && !done(item.Get())) return false;
        return true;
    }

    // Ids are taken from the position in the list, index plus one, so items[2] is reported as
    // shape 3.
    std::set<int> LockedShapes() const {
        std::set<int> locked;
        for (std::size_t i = 0; i < popup->shapeItems.items.size(); ++i)
            if (popup->shapeItems.items[i]->locked()) locked.insert(static_cast<int>(i) + 1);
        return locked;
    }

    // The normal and glow tabs share one list, so items the current tab has switched off are
    // skipped; otherwise their old lock state could add ids that are not on the page.
    std::set<int> LockedPowders() const {
        std::set<int> locked;
        for (std::size_t i = 0; i < popup->powderItems.items.size(); ++i)
            if (popup->powderItems.items[i]->gameObject()->activeSelf() && popup->powderItems.items[i]->locked())
                locked.insert(static_cast<int>(i) + 1);
        return locked;
    }

    // Goes through a real tap on shape 1, which is open on day one, so afterwards the sequencer
    // holds shape 1 as chosen. Tests that return to the shape page rely on this.
    void OpenColourPage() {
        popup->shapeItems.items[0]->myBtn->Press();
        ASSERT_TRUE(world->harness.StepUntil([&] { return Loaded(); }));
        world->harness.StepSeconds(0.6f);
    }

    bool GlowMarkerShown() const { return popup->adsGO->activeSelf(); }

    Testing::TempFolder temp{"polish-popup"};
    // Backs the SDK only. The player's database uses the separate store inside PolishWorld.
    std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::InMemory();
    std::unique_ptr<PolishWorld> world;
    // Borrowed from the world, as is popup: both pointers are good only until TearDown resets it.
    GamePlay::NailPolishController* station = nullptr;
    NailPolishPopup* popup = nullptr;
    int noAdsNotices = 0;
};

constexpr int PLAIN_CUSTOMER = 1;
// The test that uses this customer asserts isVip first, so a change in the customer data shows up
// there and not as a puzzling lock failure.
constexpr int VIP_CUSTOMER = 10;

TEST_F(PolishPopup, OnDayOneLaterShapesAndNormalPowdersAreLockedWithTheirDay) {
    Start(1, PLAIN_CUSTOMER);
    EXPECT_EQ(LockedShapes(), (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(popup->shapeItems.items[2]->adsTxt->text(), "Unlock On\nDay 3");
    world->CaptureIfAsked("polish-shape-popup");

    OpenColourPage();
    // The expected locks are worked out from the colour data: on day 1 a powder with dayUnlock 1
    // is open and one with dayUnlock 2 is locked.
    std::set<int> expected;
    for (int id = 1; id <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++id)
        if (GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, id)->dayUnlock > 1)
            expected.insert(id);
    // Without this, data with no late powders would compare two empty sets and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(LockedPowders(), expected);
    EXPECT_TRUE(GlowMarkerShown()) << "the glow tab asks for an advertisement";
    world->CaptureIfAsked("polish-colour-popup");
}

TEST_F(PolishPopup, AVipCustomerSeesNothingLockedAndWatchesNoAdvertisement) {
    // Day 0 is even earlier than the day on which a plain customer finds shapes 3 to 7 locked, so
    // the empty sets come from the customer and not from the day.
    Start(0, VIP_CUSTOMER);
    ASSERT_TRUE(world->game->customerData.so->isVip);
    EXPECT_TRUE(LockedShapes().empty());
    OpenColourPage();
    EXPECT_TRUE(LockedPowders().empty());
    EXPECT_FALSE(GlowMarkerShown());
    popup->glowBtn->Press();
    ASSERT_TRUE(world->harness.StepUntil([&] { return Loaded(); }));
    EXPECT_TRUE(popup->isGlow) << "switched at once";
    EXPECT_TRUE(LockedPowders().empty());
    // An advertisement lasts a second under Quick, so one started by the press would be expected
    // on the overlay half a second later.
    world->harness.StepSeconds(0.5f);
    EXPECT_EQ(HalcyraSDK::Services::AdOverlay::Current(), nullptr);
}

// What the player sees marked on a page is what the sequencer holds as chosen, and only that.
void ExpectMarksOnTheChoice(const CoreUI::ListView& view, const char* page) {
    for (const CoreUI::ListItemView& item : view.items) EXPECT_EQ(item.marked, item.chosen) << page << " " << item.id;
}

// The view follows the page in sight: shapes with their day locks, then the normal powders, then the
// glow ones, each with the shape and colour the sequencer holds marked as chosen.
TEST_F(PolishPopup, ItsViewShowsThePageInSightWithItsLocksAndTheChoice) {
    Start(1, PLAIN_CUSTOMER);
    CoreUI::ListView view = popup->View();
    EXPECT_EQ(view.tab, NailPolishPopup::SHAPE_TAB);
    ASSERT_EQ(view.items.size(), static_cast<std::size_t>(CONFIG::AMOUNT_NAIL));
    std::set<int> locked;
    for (const CoreUI::ListItemView& item : view.items) {
        EXPECT_TRUE(item.ready) << item.id;
        // No shape has been tapped yet, so the sequencer holds none.
        EXPECT_FALSE(item.chosen) << item.id;
        if (item.locked) locked.insert(item.id);
    }
    // The view's locks are compared with those read from the items themselves, which ties the two
    // ways of asking together.
    EXPECT_EQ(locked, LockedShapes());
    EXPECT_EQ(view.done, nullptr);
    ExpectMarksOnTheChoice(view, "shape");

    OpenColourPage();
    view = popup->View();
    EXPECT_EQ(view.tab, NailPolishPopup::NORMAL_TAB);
    EXPECT_EQ(view.items.size(), static_cast<std::size_t>(CONFIG::AMOUNT_NORMAL_POWDER_COLOR));
    EXPECT_EQ(view.scroll, popup->powderColorScroll.Get());
    for (const CoreUI::ListItemView& item : view.items) EXPECT_FALSE(item.chosen) << "powder " << item.id;
    ExpectMarksOnTheChoice(view, "powder");

    popup->ShowNailShape();
    ASSERT_TRUE(world->harness.StepUntil([&] { return Loaded(); }));
    view = popup->View();
    EXPECT_EQ(view.tab, NailPolishPopup::SHAPE_TAB);
    ASSERT_NE(view.Chosen(), nullptr);
    // Shape 1 was chosen by the tap in OpenColourPage, and going back to the shapes does not drop
    // it.
    EXPECT_EQ(view.Chosen()->id, 1) << "the shape the sequencer holds";
    ExpectMarksOnTheChoice(view, "shape");

    OpenColourPage();
    popup->glowBtn->Press();
    // Loaded alone could be true at once, while the normal powders are still showing. The longer
    // limit leaves time for the advertisement that a plain customer watches before the glow tab
    // opens.
    ASSERT_TRUE(world->harness.StepUntil([&] { return popup->isGlow && Loaded(); }, 5 * 60));
    view = popup->View();
    EXPECT_EQ(view.tab, NailPolishPopup::GLOW_TAB);
    ASSERT_EQ(view.items.size(), static_cast<std::size_t>(CONFIG::AMOUNT_GLOW_POWDER_COLOR));
    for (const CoreUI::ListItemView& item : view.items) EXPECT_FALSE(item.locked) << "glow " << item.id;
    ExpectMarksOnTheChoice(view, "glow");

    // Item takes an id where items takes an index: Item(3) is colour 3, while items[4] used
    // further down is colour 5.
    popup->powderItems.Item(3)->myBtn->Press();
    world->harness.Step();
    const auto& colour = world->sequencer->nailData.colorSO;
    ASSERT_TRUE(colour);
    EXPECT_TRUE(colour->isGlowColor);
    EXPECT_EQ(colour->id, 3);
    EXPECT_TRUE(popup->View().items.empty()) << "choosing a colour puts the popup away";
    EXPECT_TRUE(popup->powderItems.Item(3)->marked());
}

// One way an advertisement can go: finish says how it ends, fill whether there is one to show, and
// opens whether the locked shape should be open afterwards.
struct AdCase {
    const char* name;
    Settings::AutoFinish finish;
    bool fill;
    bool opens;
};

class LockedShape : public PolishPopup, public testing::WithParamInterface<AdCase> {};

TEST_P(LockedShape, OpensOnlyWhenTheRewardedAdvertisementRewards) {
    Settings settings = Quick();
    settings.ads.autoFinish = GetParam().finish;
    settings.ads.fillRewarded = GetParam().fill;
    Start(1, PLAIN_CUSTOMER, settings);
    // Index 3 is shape 4, one of those locked on day one.
    auto* shape = dynamic_cast<GamePlay::NailShapeUIItem*>(popup->shapeItems.items[3].Get());
    ASSERT_TRUE(shape->IsLocked());
    shape->myBtn->Press();
    shape->myBtn->Press();  // a second tap while the first is on its way asks for nothing more
    world->harness.StepSeconds(3);

    const auto& chosen = world->sequencer->nailData.nailSO;
    // A reward does two things at once: it unlocks the shape and chooses it, as the tap would have
    // done had it been open, so the popup moves on to the colours.
    if (GetParam().opens) {
        EXPECT_FALSE(shape->IsLocked());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->id, 4);
        EXPECT_TRUE(popup->powderColorScroll->gameObject()->activeSelf()) << "on to the colours";
    } else {
        EXPECT_TRUE(shape->IsLocked()) << "a refused or failed advertisement changes nothing";
        EXPECT_FALSE(chosen);
        EXPECT_TRUE(popup->nailShapeScroll->gameObject()->activeSelf());
        EXPECT_FALSE(popup->powderColorScroll->gameObject()->activeSelf());
    }
    // Without an advertisement each tap is answered at once, so the second one asks again.
    EXPECT_EQ(noAdsNotices, GetParam().fill ? 0 : 2);
}

// The last argument turns each case's name into the test's suffix, such as Skipped, so the names
// must be unique and made of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Ads, LockedShape,
                         testing::Values(AdCase{"Rewarded", Settings::AutoFinish::Watched, true, true},
                                         AdCase{"Skipped", Settings::AutoFinish::Skipped, true, false},
                                         AdCase{"NoFill", Settings::AutoFinish::Watched, false, false}),
                         [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

TEST_F(PolishPopup, ChoosingAColourConfirmsItOnceAndTheSameColourAgainDoesNothing) {
    // Day 20 is late enough for powder 5 to be open, so the tap chooses it with no advertisement
    // in between.
    Start(20, PLAIN_CUSTOMER);
    OpenColourPage();
    popup->powderItems.items[4]->myBtn->Press();
    world->harness.Step();
    EXPECT_EQ(world->sequencer->confirmations, 1);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the popup closes as it confirms";
    ASSERT_TRUE(world->sequencer->nailData.colorSO);
    EXPECT_EQ(world->sequencer->nailData.colorSO->id, 5);

    popup->ShowPowderColor();
    ASSERT_TRUE(world->harness.StepUntil([&] { return Loaded(); }));
    // The sequencer still holds colour 5, so this tap falls on the colour already chosen. A count
    // of 2 below would mean that it had been confirmed twice.
    popup->powderItems.items[4]->myBtn->Press();
    world->harness.Step();
    EXPECT_EQ(world->sequencer->confirmations, 1);
}

TEST_F(PolishPopup, AGlowTabOpenedByAnAdvertisementStaysOpenUntilTheColourPageOpensAgain) {
    Start(20, PLAIN_CUSTOMER);
    OpenColourPage();
    ASSERT_TRUE(GlowMarkerShown());
    popup->glowBtn->Press();
    world->harness.StepSeconds(3);
    EXPECT_TRUE(popup->isGlow);
    EXPECT_FALSE(GlowMarkerShown());
    EXPECT_TRUE(LockedPowders().empty()) << "glow powders are never locked one by one";

    popup->normalBtn->Press();
    popup->glowBtn->Press();
    // A single step is far too short for a one-second advertisement, so glow being on already
    // shows that the tab opened without one.
    world->harness.Step();
    EXPECT_TRUE(popup->isGlow) << "no second advertisement";

    // Opening the colour page anew goes back to the normal tab and asks for the advertisement
    // again; switching tabs within one visit does not.
    popup->ShowPowderColor();
    EXPECT_FALSE(popup->isGlow);
    EXPECT_TRUE(GlowMarkerShown());
}

}  // namespace
