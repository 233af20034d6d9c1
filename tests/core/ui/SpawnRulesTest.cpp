/*
 * Exercises how UIManager spawns and releases screens, popups and gameplay objects, using stub
 * templates. A test asks the manager for a slot, steps the harness so the instantiation can
 * complete, then reads the slot's live reference, the children of the layer objects or the
 * captured log. Stub instances count their own initialisations, so asking again shows as a higher
 * count on one object rather than as a second object. Releases are observed in two stages: the
 * slot stops counting as spawned at once, while the object itself goes away in a later step.
 */
#include <gtest/gtest.h>

#include "core/ui/BannerHook.h"
#include "tests/support/LogCapture.h"
#include "tests/core/ui/UITestSupport.h"

using CoreUI::SpawnSlot;
using UITest::UIFixture;

namespace {

// Turns a slot value into the matching named call, so tests can loop over the table or take slots
// as parameters. The switch has no default: a slot without a case would spawn nothing, and the
// table test below would then stop at its null check. The stub for ToolUnlockScreen is bound to
// the plain Init, so the 7 is not recorded.
void Spawn(CoreUI::UIManager& ui, SpawnSlot slot) {
    switch (slot) {
        case SpawnSlot::GamePlay: ui.SpawnGamePlay(); break;
        case SpawnSlot::NailPolishPopup: ui.SpawnNailPolishPopup(); break;
        case SpawnSlot::ChooseNailOptionPopup: ui.SpawnChooseNailOptionPopup(); break;
        case SpawnSlot::ChoosePaintColorsPopup: ui.SpawnChoosePaintColorsPopup(); break;
        case SpawnSlot::StencilsPopup: ui.SpawnStencilsPopup(); break;
        case SpawnSlot::ChooseStencilColorsPopup: ui.SpawnChooseStencilColorsPopup(); break;
        case SpawnSlot::ChooseAccessoriesPopup: ui.SpawnChooseAccessoriesPopup(); break;
        case SpawnSlot::ChooseMarblePopup: ui.SpawnChooseMarblePopup(); break;
        case SpawnSlot::ChooseMarbleColorsPopup: ui.SpawnChooseMarbleColorsPopup(); break;
        case SpawnSlot::SettingsPopup: ui.SpawnSettingsPopup(); break;
        case SpawnSlot::RateView: ui.SpawnRateView(); break;
        case SpawnSlot::GameScreenUI: ui.SpawnGameScreenUI(4); break;
        case SpawnSlot::HomeScreenUI: ui.SpawnHomeScreenUI(); break;
        case SpawnSlot::GradingScreenUI: ui.SpawnGradingScreenUI(); break;
        case SpawnSlot::LuckyWheelScreen: ui.SpawnLuckyWheelScreen(); break;
        case SpawnSlot::LuckyCoinScreen: ui.SpawnLuckyCoinScreen(250); break;
        case SpawnSlot::ToolUnlockScreen: ui.SpawnToolUnlockScreen(7); break;
        case SpawnSlot::FurnitureShopScreen: ui.SpawnFurnitureShopScreen(true); break;
        case SpawnSlot::ToolShopScreen: ui.SpawnToolShopScreen(); break;
        case SpawnSlot::NailShopScreen: ui.SpawnNailShopScreen(); break;
    }
}

// Screen leaves the switch and shares the final return, which also gives the function a value on
// every path.
Engine::GameObject* LayerObject(UIFixture& f, CoreUI::Layer layer) {
    switch (layer) {
        case CoreUI::Layer::Asset2D: return f.asset2D;
        case CoreUI::Layer::Popup: return f.popups;
        case CoreUI::Layer::Screen: break;
    }
    return f.screens;
}

}  // namespace

// Every row of the spawn table lands in its layer, hidden until its completion shows it, and
// initialises its behaviour exactly once.
TEST(SpawnTable, EverySlotInstantiatesIntoItsLayerAndInitialisesOnce) {
    UIFixture f;
    ASSERT_TRUE(f.harness.ok());
    // One fixture serves all rows, so later rows run with whatever earlier ones left in place.
    // Each row is checked before the next spawn, which may release it.
    for (const CoreUI::SpawnRule& rule : CoreUI::kSpawnRules) {
        SCOPED_TRACE(rule.templateField);
        Spawn(*f.ui, rule.slot);
        f.harness.Step(2);
        UITest::StubScreen* live = f.Live(rule.slot);
        ASSERT_NE(live, nullptr);
        // The count belongs to the instance, so 1 means that this object was initialised by its
        // own spawn and not again during the two steps.
        EXPECT_EQ(live->inits, 1);
        EXPECT_EQ(live->gameObject()->parentObject(), LayerObject(f, rule.layer));
    }
}

TEST(SpawnTable, ParameterisedSpawnsCarryTheirArgumentToInit) {
    UIFixture f;
    f.ui->SpawnGameScreenUI(3);
    f.harness.Step(2);
    ASSERT_NE(f.Live(SpawnSlot::GameScreenUI), nullptr);
    // The cast needs the exact stored type and throws for anything but an int, while at(0) throws
    // if no Init was recorded. Either way a lost or converted argument fails the test.
    EXPECT_EQ(std::any_cast<int>(f.Live(SpawnSlot::GameScreenUI)->args.at(0)), 3);
    // This spawn comes after the checks on the game screen, because opening one screen releases
    // the other.
    f.ui->SpawnFurnitureShopScreen(true);
    f.harness.Step(2);
    ASSERT_NE(f.Live(SpawnSlot::FurnitureShopScreen), nullptr);
    EXPECT_TRUE(std::any_cast<bool>(f.Live(SpawnSlot::FurnitureShopScreen)->args.at(0)));
}

TEST(SpawnTable, HomeScreenWhileLoadingStaysHiddenAndUninitialised) {
    UIFixture f;
    Engine::GameObject* loadingObject = Engine::GameObject::Create("Loading");
    auto* loading = loadingObject->AddComponent<UITest::StubLoading>();
    // The flag must be up before the spawn, since it is what holds back the initialisation when
    // the instantiation completes.
    loading->isLoading = true;
    f.ui->loading = loading;
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    UITest::StubScreen* home = f.Live(SpawnSlot::HomeScreenUI);
    ASSERT_NE(home, nullptr) << "instantiated all the same";
    EXPECT_EQ(home->inits, 0);
    EXPECT_FALSE(home->gameObject()->activeSelf());
    loading->isLoading = false;
    // No step follows this call, so the checks below hold only if an existing instance is
    // initialised synchronously.
    f.ui->SpawnHomeScreenUI();
    EXPECT_EQ(home->inits, 1) << "the existing instance is initialised at once";
    EXPECT_TRUE(home->gameObject()->activeSelf());
}

TEST(SpawnTable, AskingTwiceInitialisesTheExistingInstanceAgain) {
    UIFixture f;
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    UITest::StubScreen* first = f.Live(SpawnSlot::HomeScreenUI);
    ASSERT_NE(first, nullptr);
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI), first);
    // The same pointer with a count of 2 shows reuse, and the single child below rules out a
    // duplicate that the live reference would not reveal.
    EXPECT_EQ(first->inits, 2);
    EXPECT_EQ(f.InstancesUnder(f.screens), 1);
}

// One row of the release rules: bring up the shown slot, open the other, and state whether the
// first survives. The name becomes part of the test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
struct ReleaseCase {
    const char* name;
    SpawnSlot shown;
    SpawnSlot opened;
    bool shownSurvives;
};

class ReleaseRules : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseRules, OpeningOneReleasesWhatTheTableSays) {
    const ReleaseCase& c = GetParam();
    UIFixture f;
    Spawn(*f.ui, c.shown);
    f.harness.Step(2);
    ASSERT_NE(f.Live(c.shown), nullptr);
    Spawn(*f.ui, c.opened);
    // Read before any step, so this sees the effect of the spawn request itself and not of the new
    // instance's completion.
    EXPECT_EQ(CoreUI::UIManager::IsSpawned(c.shown), c.shownSurvives)
        << "absent from the release on, not only at the frame's end";
    f.harness.Step(2);
    EXPECT_NE(f.Live(c.opened), nullptr);
    // After two steps a released object has been destroyed and its reference reads null, so the
    // reference must now agree with the manager's answer above.
    EXPECT_EQ(f.Live(c.shown) != nullptr, c.shownSurvives);
}

// In the first row the nail polish popup is up and settings is opened: IsSpawned must turn false
// straight away, and the live reference must be null two steps later. Rows ending in true require
// both to stay set.
INSTANTIATE_TEST_SUITE_P(
    SpawnTable, ReleaseRules,
    ::testing::Values(
        ReleaseCase{"SettingsReleasesAGameplayPopup", SpawnSlot::NailPolishPopup, SpawnSlot::SettingsPopup, false},
        ReleaseCase{"AGameplayPopupReleasesAnother", SpawnSlot::ChooseMarblePopup, SpawnSlot::StencilsPopup, false},
        ReleaseCase{"RatingPromptKeepsAGameplayPopup", SpawnSlot::NailPolishPopup, SpawnSlot::RateView, true},
        ReleaseCase{"RatingPromptKeepsSettings", SpawnSlot::SettingsPopup, SpawnSlot::RateView, true},
        ReleaseCase{"AScreenReleasesEveryPopup", SpawnSlot::NailPolishPopup, SpawnSlot::HomeScreenUI, false},
        ReleaseCase{"AScreenReleasesTheRatingPromptToo", SpawnSlot::RateView, SpawnSlot::GradingScreenUI, false},
        ReleaseCase{"AScreenReleasesTheScreen", SpawnSlot::HomeScreenUI, SpawnSlot::ToolShopScreen, false},
        ReleaseCase{"APopupKeepsTheScreen", SpawnSlot::GameScreenUI, SpawnSlot::ChooseNailOptionPopup, true},
        ReleaseCase{"AScreenKeepsTheGameplayObjects", SpawnSlot::GamePlay, SpawnSlot::GameScreenUI, true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST(SpawnTable, ScreenSpawnReleasesEveryPopupInItsLayer) {
    UIFixture f;
    f.ui->SpawnNailPolishPopup();
    f.harness.Step(2);
    f.ui->SpawnRateView();
    f.harness.Step(2);
    // Two popups can be up together only because the rating prompt does not release the gameplay
    // popup, which makes the pair a fit starting point for the screen spawn.
    EXPECT_EQ(f.InstancesUnder(f.popups), 2);
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    EXPECT_EQ(f.InstancesUnder(f.popups), 0);
    EXPECT_TRUE(f.addressables->lstLoadedPopupUI.empty());
    EXPECT_EQ(f.addressables->lstLoadedScreenUI.size(), 1u);
}

TEST(SpawnTable, AnAbsentTemplateSpawnsNothingAndSaysNothing) {
    UIFixture f;
    // TemplateOf hands back a reference, so this empties the path held by the manager for this
    // slot alone.
    f.addressables->TemplateOf(SpawnSlot::LuckyWheelScreen).clear();
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    // Capturing starts after the home screen is up, so the log can only hold lines from the
    // request for the absent template.
    Testing::LogCapture log;
    f.ui->SpawnLuckyWheelScreen();
    f.harness.Step(3);
    EXPECT_EQ(f.Live(SpawnSlot::LuckyWheelScreen), nullptr);
    EXPECT_NE(f.Live(SpawnSlot::HomeScreenUI), nullptr) << "an absent template releases nothing either";
    EXPECT_TRUE(log.lines.empty());
}

TEST(SpawnTable, ATemplateWithNoBehaviourBoundWarnsAndSpawnsNothing) {
    UIFixture f;
    // The template path stays set and only the binding goes, which separates this case from the
    // absent template: here a warning is expected.
    CoreUI::SpawnBindings::Unbind(SpawnSlot::NailShopScreen);
    Testing::LogCapture log;
    f.ui->SpawnNailShopScreen();
    f.harness.Step(2);
    EXPECT_EQ(f.InstancesUnder(f.screens), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("nailShopScr"), std::string::npos) << log.lines[0].text;
}

TEST(SpawnTable, AFailingInitIsSwallowedAndTheInstanceStaysInItsLayer) {
    UIFixture f;
    f.ui->SpawnSettingsPopup();
    f.harness.Step(2);
    UITest::StubScreen* settings = f.Live(SpawnSlot::SettingsPopup);
    ASSERT_NE(settings, nullptr);
    settings->throwOnInit = true;
    Testing::LogCapture log;
    // The instance exists, so its Init runs and throws inside this call. The stub raises its count
    // before throwing, hence the 2.
    f.ui->SpawnSettingsPopup();
    EXPECT_EQ(settings->inits, 2);
    ASSERT_EQ(log.errors.size(), 1u) << "swallowed, but not silently";
    EXPECT_NE(log.errors[0].find("settingsPop"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("init failed"), std::string::npos) << log.errors[0];
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    EXPECT_EQ(f.Live(SpawnSlot::SettingsPopup), nullptr) << "released with its layer";
}

TEST(SpawnTable, ScreensAndPopupsAskTheBannerToReloadButGameplayObjectsDoNot) {
    UIFixture f;
    int reloads = 0;
    CoreUI::BannerHook::Set([&reloads] {
        // The counter goes up before the throw, so it counts requests even though each of them
        // fails.
        ++reloads;
        throw std::runtime_error("no banner");
    });
    f.ui->SpawnGamePlay();
    f.harness.Step(2);
    EXPECT_EQ(reloads, 0);
    Testing::LogCapture log;
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    EXPECT_EQ(reloads, 1) << "and its failure is swallowed";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("banner reload"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("no banner"), std::string::npos) << log.errors[0];
    f.ui->SpawnRateView();
    f.harness.Step(2);
    // The second request arrives although the first one threw, so a failure does not switch later
    // reloads off.
    EXPECT_EQ(reloads, 2);
    CoreUI::BannerHook::Clear();
}

TEST(SpawnTable, ReleasingALayerDestroysItsInstancesAndForgetsTheirHandles) {
    UIFixture f;
    f.ui->SpawnGamePlay();
    f.harness.Step(2);
    ASSERT_EQ(f.addressables->lstLoadedAsset2D.size(), 1u);
    f.addressables->ReleaseAllAsset2D();
    EXPECT_TRUE(f.addressables->lstLoadedAsset2D.empty());
    EXPECT_FALSE(CoreUI::UIManager::IsSpawned(SpawnSlot::GamePlay));
    // The list and IsSpawned change without a step, but the object needs one before its reference
    // reads null.
    f.harness.Step();
    EXPECT_EQ(f.Live(SpawnSlot::GamePlay), nullptr);
    EXPECT_EQ(f.InstancesUnder(f.asset2D), 0);
}
