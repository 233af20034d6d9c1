/*
 * Runs interstitial and rewarded advertisements from request to answer against the local mediation
 * service, including late, repeated and missing notices. A test changes the settings first, starts
 * the SDK, requests an advertisement with Record as the call-back, and then either works the
 * overlay's buttons or lets it finish by itself. The answers vector is the common measure: it
 * shows both what a request was told and how many times. The last group raises focus changes to
 * check when coming back to the game earns an interstitial.
 */
#include <gtest/gtest.h>

#include "engine/platform/AppEvents.h"
#include "engine/ui/Button.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "sdk/Rewarded.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/MediationService.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using HalcyraSDK::FirebaseManager;
using HalcyraSDK::MediationManager;
using HalcyraSDK::Services::AdOverlay;
using HalcyraSDK::Services::MediationService;
using Settings = HalcyraSDK::Services::SdkSettings;

// The SDK started (outside the consent region) with "ads_interval" 30 and "resume_ads" true.
class FullScreenAds : public SdkFixture {
protected:
    // Pass false when the settings keep advertisements from filling, because the waits for a ready
    // interstitial and rewarded video could not succeed. A failed assertion returns from this
    // helper only.
    void Start(bool waitForAds = true) {
        prefs->SetInt("IS_NEW_USER", 0);
        WriteRemoteValues(
            {{"ads_interval", 30}, {"resume_ads", true}, {"show_collapsible_banner", false}, {"show_open_ads", false}});
        Install();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::Instance()->launchDecisionTaken(); }));
        if (waitForAds) {
            ASSERT_TRUE(StepUntil([] { return MediationService::IsInterstitialReady(); }));
            ASSERT_TRUE(StepUntil([] { return MediationService::IsRewardedVideoAvailable(); }));
        }
    }
    MediationManager& Mediation() { return *MediationManager::Instance(); }
    float TimeInter() { return Mediation().interstitials()->timeInter(); }
    // Watches the overlay to its end and closes it.
    void WatchAndClose() {
        // Needs an overlay on screen. The close button does nothing before the countdown is over,
        // hence the wait, and the 0.2 s afterwards give the closing notices time to arrive.
        ASSERT_NE(AdOverlay::Current(), nullptr);
        ASSERT_TRUE(StepUntil([] { return AdOverlay::Current()->countdownOver(); }));
        AdOverlay::Current()->view().closeButton()->Press();
        StepSeconds(0.2f);
    }

    std::vector<bool> answers;
    // The returned function appends to the fixture's vector through this, so several requests in
    // one test share one record in the order they were answered.
    std::function<void(bool)> Record() {
        return [this](bool v) { answers.push_back(v); };
    }
};

TEST_F(FullScreenAds, TheIntervalHoldsBackInterstitialsAndTheReturnToAppIgnoresIt) {
    Start();
    // Steps just far enough to bring the interval timer to 31 s, one past the 30 s limit. With the
    // timer at 4 s this is a step of 27 s.
    StepSeconds(31 - TimeInter());
    Mediation().ShowInterstitials(false, Record());
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(MediationManager::IsShowingAds);
    StepSeconds(0.2f);
    EXPECT_EQ(CountEvents("attribution", "af_inters_ad_eligible"), 1);
    EXPECT_EQ(CountEvents("attribution", "af_inters_displayed"), 1);
    EXPECT_EQ(HalcyraSDK::HX_Data::AFInterDisplayedTime(), 1);
    WatchAndClose();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(MediationManager::IsShowingAds);

    // 10 s after the close: held back, 20 s left, no call-back, nothing shown.
    StepSeconds(10 - TimeInter());
    Mediation().ShowInterstitials(false, Record());
    const std::string line = log.Find("Interstitial threshold not reacherd ");
    ASSERT_FALSE(line.empty());
    // The search text is 9 characters long with its blank, so the number starts right after it,
    // and stof stops at the blank that follows the number. The spelling has to match the logged
    // text exactly.
    const float left = std::stof(line.substr(line.find("reacherd ") + 9));
    EXPECT_NEAR(left, 20, 0.05);
    EXPECT_NE(line.find(" sec left"), std::string::npos);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    // A request held back by the interval is dropped without an answer, unlike one for which no
    // advertisement is ready, which hears false.
    EXPECT_EQ(answers.size(), 1u);

    ASSERT_TRUE(StepUntil([] { return MediationService::IsInterstitialReady(); }));
    // True marks a return to the app, so the advertisement shows although the timer is still below
    // 30 s.
    Mediation().ShowInterstitials(true, Record());
    EXPECT_NE(AdOverlay::Current(), nullptr);
}

TEST_F(FullScreenAds, NoInterstitialReadyAnswersFalse) {
    settings.ads.fillInterstitial = false;
    UseSettings();
    Start(false);
    // Past the interval, so the false answer can only come from the missing advertisement. It is
    // also time enough for three retries, since 2 + 4 + 8 = 14 s.
    StepSeconds(31);
    Mediation().ShowInterstitials(false, Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Has("Interstitial Ad not ready"));
    EXPECT_TRUE(log.Has("===> IronSource: AdInfo InterstitialOnAdLoadFailed adError: No fill"));
    // Retried with a growing delay: 2, 4, 8 s...
    EXPECT_GE(Mediation().interstitials()->retryAttempt(), 3);
}

TEST_F(FullScreenAds, ARewardAfterTheCloseReachesTheRequesterOnce) {
    Start();
    Mediation().ShowRewarded(Record());
    ASSERT_NE(AdOverlay::Current(), nullptr);
    WatchAndClose();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(log.Has("On Reward Received"));
    // A stray second reward notification is not a second reward.
    MediationService::Events().rewardedRewarded.Raise({});
    StepSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(CountEvents("attribution", "af_rewarded_ad_eligible"), 1);
    EXPECT_EQ(CountEvents("attribution", "af_rewarded_ad_displayed"), 1);
    EXPECT_GE(CountEvents("attribution", "af_rewarded_api_called"), 1);
    int rewardedImpressions = 0, rewardedRevenue = 0;
    for (const Event& e : Events()) {
        // Each comparison adds 0 or 1. The name is tested first because reading an absent key from
        // a const json value is undefined in nlohmann, and other events need not have these
        // parameters.
        rewardedImpressions += e.name == "ad_impression" && e.params["ad_format"] == "rewarded_video";
        rewardedRevenue +=
            e.name == "ad_revenue" && e.params["extra"]["ad_unit"] == "0" && e.params["mediation"] == "IronSource";
    }
    EXPECT_EQ(rewardedImpressions, 1);
    EXPECT_GE(rewardedRevenue, 1);
}

TEST_F(FullScreenAds, ARewardedAdvertisementSkippedDuringTheCountdownGivesNoReward) {
    Start();
    Mediation().ShowRewarded(Record());
    StepSeconds(0.3f);
    ASSERT_NE(AdOverlay::Current()->view().skipButton(), nullptr);
    // Pressed during the countdown, the close button must leave the overlay open for the skip
    // button to end it on the next line.
    AdOverlay::Current()->view().closeButton()->Press();  // not there yet: nothing happens
    AdOverlay::Current()->view().skipButton()->Press();
    StepSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(MediationManager::IsShowingAds);
}

// The orders the mediation's notices can come in, and the one answer each request hears. The local
// service sends the reward notice before or right after the closing one; `lateReward` adds one of
// our own that long after the close, as a slower network would.
struct RewardCase {
    const char* name;
    Settings::AutoFinish mode;
    bool rewardAfterClose;
    float lateReward;  // seconds after the close; negative: none
    bool paused;       // the game at time scale 0 throughout
    bool expected;
};

// Combines the fixture's startup helpers with a table row, which TEST_P needs from the class it
// runs on.
class RewardedPaths : public FullScreenAds, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedPaths, EveryRequestHearsExactlyOneAnswer) {
    const RewardCase& c = GetParam();
    settings.ads.autoFinish = c.mode;
    settings.ads.rewardAfterClose = c.rewardAfterClose;
    UseSettings();
    Start();
    // With the scale at 0 game time stands still, so the overlay, its closing and the wait for a
    // late reward have to run on real time for an answer to come.
    if (c.paused) Engine::Time::SetTimeScale(0);
    Mediation().ShowRewarded(Record());
    // The automatic finish closes the overlay without a tap. The flag falling marks the close,
    // from which lateReward is measured.
    ASSERT_TRUE(StepUntil([] { return !MediationManager::IsShowingAds; }));
    if (c.lateReward >= 0) {
        StepSeconds(c.lateReward);
        MediationService::Events().rewardedRewarded.Raise({});
    }
    // Longer than the grace period, so a request without a reward has been answered false and a
    // second answer would have had time to appear.
    StepSeconds(3);
    // The scale is global, so it is put back before the checks and does not carry over into the
    // next case.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(answers, std::vector<bool>{c.expected});
    EXPECT_FALSE(Mediation().rewarded()->requestPending());
}

// The late rewards at 0.3 s and 1.0 s lie on either side of the grace period. In the later case
// false has already been given, and the reward that follows must not add a true.
INSTANTIATE_TEST_SUITE_P(
    Orders, RewardedPaths,
    testing::Values(RewardCase{"RewardThenClose", Settings::AutoFinish::Watched, false, -1, false, true},
                    RewardCase{"CloseThenReward", Settings::AutoFinish::Watched, true, -1, false, true},
                    RewardCase{"CloseThenRewardWithinTheGrace", Settings::AutoFinish::Skipped, true, 0.3f, false, true},
                    RewardCase{"CloseThenRewardAfterTheGrace", Settings::AutoFinish::Skipped, true, 1.0f, false, false},
                    RewardCase{"ClosedWithoutReward", Settings::AutoFinish::Skipped, true, -1, false, false},
                    RewardCase{"ClosedWithoutRewardWhilePaused", Settings::AutoFinish::Skipped, true, -1, true, false},
                    RewardCase{"CloseThenRewardWhilePaused", Settings::AutoFinish::Watched, true, -1, true, true}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(FullScreenAds, NoRewardedAdvertisementShowsTheNoticeAndAnswersFalse) {
    settings.ads.fillRewarded = false;
    UseSettings();
    Start(false);
    StepSeconds(1);
    Mediation().ShowRewarded(Record());
    // The answer comes during the call itself, with no step in between, and the eligible event is
    // counted even though nothing could be shown.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(log.Has("Rewarded Ad not ready"));
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(CountEvents("attribution", "af_rewarded_ad_eligible"), 1);
}

TEST_F(FullScreenAds, AFailingShowAnswersFalse) {
    // Loading still succeeds with this setting, so Start can wait for advertisements as usual and
    // the failure comes only at the show.
    settings.ads.showFails = true;
    UseSettings();
    Start();
    Mediation().ShowRewarded(Record());
    StepSeconds(1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_TRUE(log.Has("RewardedVideoOnAdShowFailedEvent adError: Show failed"));
}

TEST_F(FullScreenAds, ImpressionsBeforeAnalyticsIsReadyAreHeldAndSentOnceReady) {
    // Analytics takes 5 s to start, which leaves a gap in which a rewarded video is available but
    // analytics is not. The two assertions after Install make sure the test really is in that gap.
    settings.analytics.latencySeconds = 5;
    UseSettings();
    Install();
    ASSERT_TRUE(StepUntil([] { return MediationService::IsRewardedVideoAvailable(); }));
    ASSERT_FALSE(FirebaseManager::IsReady);
    MediationManager::Instance()->ShowRewarded(Record());
    StepSeconds(0.2f);
    EXPECT_EQ(MediationManager::Instance()->heldImpressions(), 1u);
    EXPECT_EQ(CountEvents("analytics", "ad_impression"), 0);
    ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsReady; }));
    // One more frame after the flag turns true is enough to send what was held. The impression is
    // then counted once and the held list is empty.
    Step();
    EXPECT_EQ(CountEvents("analytics", "ad_impression"), 1);
    EXPECT_EQ(MediationManager::Instance()->heldImpressions(), 0u);
    for (const Event& e : Events()) {
        if (e.name != "ad_impression") continue;
        EXPECT_EQ(e.params["ad_platform"], "ironSource");
        EXPECT_EQ(e.params["ad_format"], "rewarded_video");
        EXPECT_EQ(e.params["currency"], "USD");
        EXPECT_DOUBLE_EQ(e.params["value"].get<double>(), settings.ads.revenuePerImpression);
    }
}

// Losing focus and coming back: a trip to the background (no frames ran) earns a return-to-app
// interstitial; an overlay that let the game run on for 0.5 s (a screenshot) does not.
struct FocusCase {
    const char* name;
    int framesWithoutFocus;
    bool skipResume;
    bool expectInterstitial;
};

class ReturnToApp : public FullScreenAds, public testing::WithParamInterface<FocusCase> {};

TEST_P(ReturnToApp, ShowsAnInterstitialOnlyAfterARealTripAway) {
    const FocusCase c = GetParam();
    Start();
    // The timer is still under the limit, so an ordinary request would be held back and an
    // interstitial seen below must come from the return.
    ASSERT_LT(TimeInter(), 30);  // the interval is not what decides
    MediationManager::IsSkipResumeAds = c.skipResume;
    Engine::AppEvents::RaiseFocus(false);
    // Zero frames stand for a trip to the background, where the game does not run. At 60 frames a
    // second, 20 frames are 0.33 s and 31 are 0.52 s, either side of the 0.5 s limit.
    Step(c.framesWithoutFocus);
    Engine::AppEvents::RaiseFocus(true);
    StepSeconds(0.45f);
    EXPECT_EQ(AdOverlay::Current(), nullptr);  // it waits 0.5 s of game time first
    // 0.65 s in total, just past the 0.5 s wait, while the check before it at 0.45 s was still
    // inside.
    StepSeconds(0.2f);
    EXPECT_EQ(AdOverlay::Current() != nullptr, c.expectInterstitial);
    // The skip flag covers one return only: it is cleared even in the row where it suppressed the
    // interstitial.
    EXPECT_FALSE(MediationManager::IsSkipResumeAds);
    EXPECT_TRUE(MediationService::applicationPaused() == false);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnToApp,
                         testing::Values(FocusCase{"Background", 0, false, true},
                                         FocusCase{"ShortOverlay", 20, false, true},
                                         FocusCase{"Screenshot", 31, false, false},
                                         FocusCase{"AfterAppOpenAd", 0, true, false}),
                         [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(FullScreenAds, OurOwnAdvertisementTakingFocusIsNoReturnToTheApp) {
    Start();
    StepSeconds(31 - TimeInter());
    Mediation().ShowInterstitials(false, Record());
    // Focus is lost and regained while the interstitial is on screen, with no frames between,
    // which would otherwise look like a trip to the background.
    Engine::AppEvents::RaiseFocus(false);
    Engine::AppEvents::RaiseFocus(true);
    WatchAndClose();
    // Twice the 0.5 s wait for a return interstitial, so one wrongly scheduled would be visible
    // and counted by now.
    StepSeconds(1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(CountEvents("attribution", "af_inters_displayed"), 1);
}

}  // namespace
}  // namespace SdkTest
