/*
 * Drives the loading screen from the moment it is raised until it has routed the player on, frame
 * by frame on the harness's clock. A LoadingFixture raises the screen through the UI manager; a
 * test then asks for a hide, or lets the time limit act, and steps on. Two moments are kept apart
 * throughout: IsLoading turns false when the fade starts, while the screen's object turns inactive
 * only when the fade ends. Routing is judged by which stub screens are live in the spawn slots and
 * how often each was initialised.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/ui/BannerHook.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "startup/GameComponents.h"
#include "startup/LoadingScreenUI.h"
#include "tests/core/ui/UITestSupport.h"

using CoreUI::SpawnSlot;

namespace {

// The orchestration with stub screens, the player's data on a store in memory, and the real loading
// screen raised as UIManager raises it.
struct LoadingFixture : UITest::UIFixture {
    explicit LoadingFixture(int tutIndex = DataCore::DataBaseManager::TUT_INDEX_FINISHED) {
        Pinaveli::RegisterGameComponents();
        GamePlay::DataAssets::SetRoot(std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources");
        // UIManager's own start routing (two frames in) passes while there is no player data yet,
        // so what the tests see is the loading screen's routing alone.
        harness.Step(3);
        Engine::GameObject* data = Engine::GameObject::Create("Data");
        db = data->AddComponent<DataCore::DataBaseManager>(*store);
        db->SetTutIndex(tutIndex);
        game = data->AddComponent<GameController>();
        Engine::GameObject* screen = Engine::GameObject::Create("LoadingScreen");
        group = screen->AddComponent<Engine::CanvasGroup>();
        loading = screen->AddComponent<CoreUI::LoadingScreenUI>();
        // The links a prefab would carry are made by hand, and before ShowLoading, because that
        // call raises whatever screen ui->loading points to.
        loading->group = group;
        ui->loading = loading;
        ui->ShowLoading();
    }
    // The hook is reached without an instance, and the test that sets it captures its own locals
    // by reference. Clearing it here keeps a later case from calling into variables that are gone.
    ~LoadingFixture() { CoreUI::BannerHook::Clear(); }

    bool active() const { return loading->gameObject()->activeSelf(); }

    // Its initialiser runs before the constructor body, which builds the database component on
    // this store. The raw pointers below are filled in by that body and are not deleted here.
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    DataCore::DataBaseManager* db = nullptr;
    GameController* game = nullptr;
    Engine::CanvasGroup* group = nullptr;
    CoreUI::LoadingScreenUI* loading = nullptr;
};

}  // namespace

TEST(LoadingScreen, HideWithMinimumAtOneSecondWaitsForTwoAndAHalfThenFades) {
    LoadingFixture f;
    // Asking at 1.0 s leaves 1.5 s of the minimum to run, about 90 frames at 60 a second, so the
    // limit of 200 steps below is ample.
    ASSERT_TRUE(f.harness.StepUntil([&] { return f.loading->showTime >= 1.0f; }));
    f.ui->HideLoadingImmediately(true);
    EXPECT_TRUE(f.ui->IsLoading());
    ASSERT_TRUE(f.harness.StepUntil([&] { return !f.ui->IsLoading(); }, 200));
    EXPECT_GE(f.loading->showTime, 2.5f);
    // The margin of 0.04 s is a little over two frames of 1/60 s, room for the frame that crosses
    // the minimum but not for a further delay.
    EXPECT_LT(f.loading->showTime, 2.5f + 0.04f) << "as soon as the minimum is reached";
    EXPECT_TRUE(f.active()) << "loading is over when the fade starts, not when it ends";
    // The fade takes about 0.75 s: after 0.5 s it is more than half done but not over, and after
    // 0.8 s the object must be inactive.
    f.harness.StepSeconds(0.5f);
    EXPECT_TRUE(f.active());
    EXPECT_LT(f.group->alpha(), 0.5f);
    EXPECT_GT(f.group->alpha(), 0.0f);
    f.harness.StepSeconds(0.3f);
    EXPECT_FALSE(f.active());
}

// A launch advertisement on screen at the minimum time holds the screen until it closes (its closing
// releases without the minimum); one that comes and goes before the minimum changes nothing.
TEST(LoadingScreen, AnAdvertisementOnScreenAtTheMinimumHoldsItUntilItsClosing) {
    LoadingFixture f;
    bool covered = false;
    CoreUI::LoadingScreenUI::coveredBy = [&] { return covered; };
    f.ui->HideLoadingImmediately(true);
    ASSERT_TRUE(f.harness.StepUntil([&] { return f.loading->showTime >= 2.0f; }));
    covered = true;
    // This brings the screen to about 6 s, past the minimum of 2.5 s but short of the ten-second
    // limit, so only the covering can be holding it.
    f.harness.StepSeconds(4.0f);
    EXPECT_TRUE(f.ui->IsLoading()) << "held while covered, past the minimum";
    covered = false;
    // No frame is stepped between this call and the check: a request without the minimum ends
    // loading within the call, even with an earlier request still waiting.
    f.ui->HideLoadingImmediately(false);
    EXPECT_FALSE(f.ui->IsLoading());
    // The callback is static and refers to the local variable, so it is emptied before that
    // variable goes out of scope.
    CoreUI::LoadingScreenUI::coveredBy = {};
}

TEST(LoadingScreen, AnAdvertisementGoneBeforeTheMinimumDoesNotDelayIt) {
    LoadingFixture f;
    bool covered = true;
    CoreUI::LoadingScreenUI::coveredBy = [&] { return covered; };
    f.ui->HideLoadingImmediately(true);
    ASSERT_TRUE(f.harness.StepUntil([&] { return f.loading->showTime >= 1.0f; }));
    // The cover goes at about 1 s, with 1.5 s of the minimum left. The screen must still go at 2.5
    // s, not 2.5 s after the cover went.
    covered = false;
    ASSERT_TRUE(f.harness.StepUntil([&] { return !f.ui->IsLoading(); }, 200));
    EXPECT_LT(f.loading->showTime, 2.5f + 0.04f);
    CoreUI::LoadingScreenUI::coveredBy = {};
}

TEST(LoadingScreen, HideWithoutMinimumFadesAtOnce) {
    LoadingFixture f;
    ASSERT_TRUE(f.harness.StepUntil([&] { return f.loading->showTime >= 0.1f; }));
    f.ui->HideLoadingImmediately(false);
    EXPECT_FALSE(f.ui->IsLoading());
    // The loading flag falls within the call, but the alpha moves only as frames pass, so one step
    // is needed before it can be below 1.
    f.harness.Step();
    EXPECT_LT(f.group->alpha(), 1.0f);
    f.harness.StepSeconds(0.8f);
    EXPECT_FALSE(f.active());
}

TEST(LoadingScreen, HideWhileInactiveDoesNothingNotEvenRouting) {
    LoadingFixture f;
    f.loading->gameObject()->SetActive(false);
    // Both ways in are tried, the screen's own and the UI manager's. Switching the object off does
    // not end loading: IsLoading stays true because neither request is accepted, and five frames
    // are more than a routed screen needs to appear.
    f.loading->HideImmediately(false);
    f.ui->HideLoadingImmediately(false);
    f.harness.Step(5);
    EXPECT_TRUE(f.ui->IsLoading());
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI), nullptr);
}

TEST(LoadingScreen, ALaterRequestReplacesAPendingMinimumWait) {
    LoadingFixture f;
    f.harness.StepSeconds(0.5f);
    f.ui->HideLoadingImmediately(true);
    f.harness.StepSeconds(0.5f);
    f.ui->HideLoadingImmediately(false);
    EXPECT_FALSE(f.ui->IsLoading());
    f.harness.StepSeconds(1);
    f.loading->Show();
    EXPECT_TRUE(f.ui->IsLoading());
    // The fade had taken the alpha down, so Show has to put it back to 1 as well as start the time
    // again from 0.
    EXPECT_FLOAT_EQ(f.group->alpha(), 1);
    EXPECT_FLOAT_EQ(f.loading->showTime, 0);
    // The second showing begins about 2 s after the first. A wait left over from the first request
    // would run out at 2.5 s, which is 0.5 s into this showing, so two seconds are enough to
    // expose it while staying well under the ten-second limit.
    f.harness.StepSeconds(2);
    EXPECT_TRUE(f.ui->IsLoading()) << "the earlier minimum wait must not hide the screen shown again";
}

// The parameter is the time scale. At 0 scaled time stands still, so the screen can go only if its
// limit counts unscaled time.
class MaximumTime : public ::testing::TestWithParam<float> {};

TEST_P(MaximumTime, WithoutARequestTheScreenGoesAfterTenSecondsOfRealTime) {
    LoadingFixture f;
    Engine::Time::SetTimeScale(GetParam());
    // 9.8 s and then 0.3 s more, 10.1 s in all, bracket the limit from both sides.
    f.harness.StepSeconds(9.8f);
    EXPECT_TRUE(f.ui->IsLoading());
    f.harness.StepSeconds(0.3f);
    EXPECT_FALSE(f.ui->IsLoading());
    Engine::Time::SetTimeScale(1);
    f.harness.Step(2);
    ASSERT_NE(f.Live(SpawnSlot::HomeScreenUI), nullptr) << "routed as usual";
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI)->inits, 1);
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, MaximumTime, ::testing::Values(1.0f, 0.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return info.param > 0 ? "Running" : "Paused";
                         });

// The app-open advertisement may close just after the time limit has let the player through.
class LateRelease : public ::testing::TestWithParam<bool> {};

TEST_P(LateRelease, ARequestDuringTheFadeNeitherRoutesAgainNorRestartsTheFade) {
    LoadingFixture f;
    // The fixture raises the screen as the last act of its constructor, so the time read here is
    // the moment of showing.
    const double shownAt = Engine::Time::unscaledTime();
    auto since = [&] { return Engine::Time::unscaledTime() - shownAt; };
    // 10.2 s falls inside the fade, which runs from about 10.0 to 10.75 s. The 700 steps allowed
    // are some 11.7 s.
    ASSERT_TRUE(f.harness.StepUntil([&] { return since() >= 10.2; }, 700));
    ASSERT_FALSE(f.ui->IsLoading()) << "the time limit has begun the hide";
    ASSERT_TRUE(f.active()) << "still fading";
    f.ui->HideLoadingImmediately(GetParam());
    ASSERT_TRUE(f.harness.StepUntil([&] { return !f.active(); }, 120));
    // The limit of 10 s, the fade of 0.75 s and two frames of tolerance make about 10.78 s. A fade
    // restarted by the request at 10.2 s would last until about 10.95 s and fail here.
    EXPECT_LE(since(), 10.75 + 2.0 / 60) << "gone when the first fade ends";
    f.harness.Step(2);
    // The instance count catches a second screen being spawned; the count of inits below catches
    // the same screen being initialised twice.
    EXPECT_EQ(f.InstancesUnder(f.screens), 1);
    ASSERT_NE(f.Live(SpawnSlot::HomeScreenUI), nullptr);
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI)->inits, 1) << "routed once";
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, LateRelease, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WaitingForTheMinimum" : "Immediate";
});

TEST(LoadingScreen, TheBannerReloadsThreeFrameEndsAfterTheScreenHasGone) {
    LoadingFixture f;
    // No home screen to route to: its own spawn would ask for a reload of its own.
    f.addressables->TemplateOf(SpawnSlot::HomeScreenUI).clear();
    // No frame has the number -1, so it stands for a hook that has not been called.
    long long reloadedAt = -1;
    bool reloadedWhileShown = false;
    CoreUI::BannerHook::Set([&] {
        reloadedAt = Engine::Time::frameCount();
        reloadedWhileShown = f.active();
    });
    f.ui->HideLoadingImmediately(false);
    ASSERT_TRUE(f.harness.StepUntil([&] { return !f.active(); }));
    const long long goneAt = Engine::Time::frameCount();
    EXPECT_EQ(reloadedAt, -1) << "never during the fade";
    f.harness.Step(3);
    // The ends of the frame it went in, and of the two after it.
    EXPECT_EQ(reloadedAt, goneAt + 2);
    EXPECT_FALSE(reloadedWhileShown);
}

struct RouteCase {
    int tutIndex;
    bool tutorial;
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, TheHideRoutesNewcomersIntoTheTutorialCustomerAndOthersHome) {
    const RouteCase& c = GetParam();
    LoadingFixture f(c.tutIndex);
    f.ui->HideLoadingImmediately(false);
    f.harness.Step(2);
    if (c.tutorial) {
        ASSERT_NE(f.Live(SpawnSlot::GamePlay), nullptr);
        ASSERT_NE(f.Live(SpawnSlot::GameScreenUI), nullptr);
        // any_cast throws unless the argument was stored as exactly an int, so this checks its
        // type as well as its value.
        EXPECT_EQ(std::any_cast<int>(f.Live(SpawnSlot::GameScreenUI)->args.at(0)), 3);
        EXPECT_EQ(f.game->customerData.request.type, GamePlay::CustomerRequestType::Shape);
        EXPECT_EQ(f.game->customerData.request.id, -1);
        ASSERT_NE(f.game->customerData.so, nullptr);
        EXPECT_EQ(f.game->customerData.so->id, f.db->GetCustomerIDToday());
        EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI), nullptr);
    } else {
        ASSERT_NE(f.Live(SpawnSlot::HomeScreenUI), nullptr);
        EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI)->inits, 1);
        EXPECT_EQ(f.Live(SpawnSlot::GamePlay), nullptr);
    }
}

// Indices 1 and 2 sit on either side of the change from tutorial to home; 0 and 8 lie further out
// on each side.
INSTANTIATE_TEST_SUITE_P(LoadingScreen, Routing,
                         ::testing::Values(RouteCase{0, true}, RouteCase{1, true}, RouteCase{2, false},
                                           RouteCase{8, false}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return "TutIndex" + std::to_string(info.param.tutIndex);
                         });

TEST(LoadingScreen, AHomeScreenSpawnedDuringLoadingIsInitialisedWhenItGoes) {
    LoadingFixture f;
    f.ui->SpawnHomeScreenUI();
    f.harness.Step(2);
    UITest::StubScreen* home = f.Live(SpawnSlot::HomeScreenUI);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->inits, 0);
    f.ui->HideLoadingImmediately(false);
    // Checked without a step in between: the hide itself initialises the home screen that was
    // waiting, and the routing then keeps that instance instead of spawning another.
    EXPECT_EQ(home->inits, 1);
    f.harness.Step(2);
    EXPECT_EQ(f.Live(SpawnSlot::HomeScreenUI), home) << "the same instance, not a new one";
}
