/*
 * Drives the SDK from Install through consent, analytics, remote configuration and the launch
 * decision, and checks what each outcome leaves behind in the preferences, the event file, the log
 * and the list of loading screen releases. A test sets up its settings, stored values and remote
 * file first, because the chain starts with Install. It then steps the virtual clock, either until
 * a condition holds or for a fixed span where the point is that something does not happen.
 * Launches that follow one another share the data folder and the preference store, which is how
 * remembered values are tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_RemoteConfig.h"
#include "sdk/MediationManager.h"
#include "sdk/Rewarded.h"
#include "sdk/UMPManager.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/ConsentService.h"
#include "sdk/services/MediationService.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using HalcyraSDK::FirebaseManager;
using HalcyraSDK::MediationManager;
using HalcyraSDK::Services::AdOverlay;
using HalcyraSDK::Services::ConsentService;
using HalcyraSDK::Services::MediationService;
using Settings = HalcyraSDK::Services::SdkSettings;

class StartupChain : public SdkFixture {
protected:
    // Looks the manager up on each call instead of keeping a pointer, so it can be used again
    // after Relaunch. The instance is dereferenced unchecked, so Install must have run.
    bool DecisionTaken() { return FirebaseManager::Instance()->launchDecisionTaken(); }

    // A new launch on the same data folder and store: the world and every static of the SDK are new.
    void Relaunch() {
        // The new harness is built before the assignment destroys the old one, and the statics are
        // reset only after the old world is gone. The fixture's own members (log, releases,
        // loading) are not reset, so their contents add up over launches.
        harness = std::make_unique<Testing::CoreHarness>();
        HalcyraSDK::SDKSetup::ResetAll();
        Install();
    }

    // Every listed key with the integer its authored default caches as.
    static std::map<std::string, int> AuthoredInts() {
        // Booleans become 0 or 1 and other non-numeric types are left out. If the configuration
        // cannot be loaded the map is empty, so callers check for the keys they need or use at(),
        // which throws.
        std::map<std::string, int> values;
        const auto config = HalcyraSDK::HX_RemoteConfig::Load();
        if (!config) return values;
        for (const HalcyraSDK::RemoteConfigData& d : config->Data()) {
            if (d.Type == HalcyraSDK::RemoteConfigData::DATA_TYPE::NUMBER) values[d.VariableName] = d.DefaultInt();
            if (d.Type == HalcyraSDK::RemoteConfigData::DATA_TYPE::BOOLEAN) values[d.VariableName] = d.DefaultBool();
        }
        return values;
    }

    // Returns the same keys as it was given, so the result can be compared with the expected map
    // as a whole. A key that was never stored reads as -12345 and shows up as a difference instead
    // of passing for a 0.
    std::map<std::string, int> Cached(const std::map<std::string, int>& keys) {
        std::map<std::string, int> values;
        for (const auto& [key, ignored] : keys) values[key] = prefs->GetInt(key, -12345);
        return values;
    }
};

TEST_F(StartupChain, OutsideTheConsentRegionStartsAtOnceAndFlushesQueuedEventsOnce) {
    WriteRemoteValues(
        {{"show_collapsible_banner", false}, {"show_open_ads", false}, {"show_open_ads_first_open", false}});
    Install();
    // Logged before a single frame has run, so both events have to wait in the queue until
    // analytics is ready.
    FirebaseManager::Instance()->LogEvent("before_start");
    FirebaseManager::Instance()->LogEvent("before_start_2");
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    // Ten times the 0.1 s service latency: a second flush in this time would raise the counts
    // below from 1 to 2.
    StepSeconds(1);

    EXPECT_TRUE(log.Has("===> start ump"));
    EXPECT_EQ(ConsentService::ShownForm(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);  // paused and resumed within the step
    EXPECT_TRUE(MediationService::initialized());
    EXPECT_TRUE(FirebaseManager::IsReady);
    EXPECT_EQ(CountEvents("analytics", "before_start"), 1);
    EXPECT_EQ(CountEvents("analytics", "before_start_2"), 1);
    EXPECT_TRUE(FirebaseManager::Instance()->queuedEvents().empty());
    for (const Event& e : Events()) {
        if (e.name == "before_start") {
            EXPECT_TRUE(e.params.empty());
        }
    }
    // Neither an app-open advertisement nor the collapsible banner: released, minimum time respected.
    EXPECT_EQ(releases, std::vector<bool>{true});
    EXPECT_TRUE(log.Has("Remote Config setup success"));
    // ads_interval is not in the remote file, so the logged value must be the authored default.
    // show_open_ads is in the file, and its false is logged with a capital letter.
    EXPECT_TRUE(log.Has("Remote Config fetch success! variable: ads_interval, value: " +
                        std::to_string(AuthoredInts().at("ads_interval")) + ", type Number"));
    EXPECT_TRUE(log.Has("Remote Config fetch success! variable: show_open_ads, value: False, type Boolean"));
}

TEST_F(StartupChain, RemoteValuesAreCachedUnderTheirKeys) {
    // A fractional number, a boolean and whole numbers, to cover each conversion to the cached
    // integer. rating_popup and collapsible_banner_reload_time are left out on purpose for the
    // checks at the end.
    WriteRemoteValues({{"ads_interval", 30.9},
                       {"resume_ads", true},
                       {"rating_location", 4},
                       {"show_collapsible_banner", false},
                       {"show_open_ads", false}});
    Install();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    EXPECT_EQ(prefs->GetInt("ads_interval", -1), 30);  // truncated
    EXPECT_EQ(prefs->GetInt("resume_ads", -1), 1);
    EXPECT_EQ(prefs->GetInt("rating_location", -1), 4);
    // Listed but not delivered: the authored default, not the service's bare 0.
    EXPECT_EQ(prefs->GetInt("rating_popup", -1), AuthoredInts().at("rating_popup"));
    EXPECT_EQ(prefs->GetInt("collapsible_banner_reload_time", -1), AuthoredInts().at("collapsible_banner_reload_time"));
    EXPECT_TRUE(log.Has("Remote data loaded and ready (last fetch time "));
}

TEST_F(StartupChain, AMissingRemoteFileFailsTheFetchAndStillCachesAndDecides) {
    // Nothing wrote remote-config.json into the fresh folder, which is what makes the fetch fail.
    Install();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    EXPECT_TRUE(log.Has("====> Halcyra SDK: Fetch failed for unknown reason"));
    // The fallback is 1, so a key that was never written fails here as well.
    EXPECT_EQ(prefs->GetInt("IS_NEW_USER", 1), 0);
}

// Offline, first launch: the authored defaults are stored, not 0/false (which would show an
// interstitial at every opportunity and switch the rating prompt off). Values fetched once stay
// with the service, so a later offline launch caches them again.
TEST_F(StartupChain, OfflineLaunchesCacheTheAuthoredDefaultsAndKeepWhatWasOnceFetched) {
    // A copy that is updated as the launches go on. The keys are asserted first because operator[]
    // below would quietly insert a 0 for a missing one.
    std::map<std::string, int> expected = AuthoredInts();
    ASSERT_EQ(expected.count("ads_interval"), 1u);
    ASSERT_EQ(expected.count("rating_popup"), 1u);
    ASSERT_EQ(expected.count("rating_location"), 1u);

    Install();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    EXPECT_EQ(log.Count("Fetch failed for unknown reason"), 1);
    EXPECT_EQ(Cached(expected), expected) << "first launch, offline";

    // Derived from the authored values so that they differ from them whatever those are: an
    // authored interval of 45 gives 52, and the rating flag is flipped. Fixed numbers could happen
    // to equal a default and prove nothing.
    const int interval = expected["ads_interval"] + 7;
    const bool rating = !expected["rating_popup"];
    const int location = expected["rating_location"] + 3;
    WriteRemoteValues({{"ads_interval", interval}, {"rating_popup", rating}, {"rating_location", location}});
    Relaunch();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    expected["ads_interval"] = interval;
    expected["rating_popup"] = rating;
    expected["rating_location"] = location;
    EXPECT_EQ(Cached(expected), expected) << "second launch, with remote values";

    // Only the delivered file goes. The values activated by the second launch are kept separately
    // in the data folder, and the third launch has to find them there.
    std::filesystem::remove(folder / "remote-config.json");
    Relaunch();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    // The log spans all three launches: one failure from the first and one from the third.
    EXPECT_EQ(log.Count("Fetch failed for unknown reason"), 2);
    EXPECT_EQ(Cached(expected), expected) << "third launch, offline again";
    EXPECT_EQ(HalcyraSDK::HX_Data::GetIntData("ads_interval"), interval);
}

TEST_F(StartupChain, AnUnreadableFileOfEarlierRemoteValuesIsReportedAndTheDefaultsApply) {
    // JSON cut off after the colon, written before Install so that the first launch already meets
    // it.
    std::ofstream(folder / "remote-config-activated.json") << "{\"ads_interval\": ";
    Install();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    EXPECT_TRUE(log.Has("remote-config-activated.json")) << "the file is named";
    const std::map<std::string, int> expected = AuthoredInts();
    EXPECT_EQ(Cached(expected), expected);

    // The next activation replaces it.
    WriteRemoteValues({{"ads_interval", 12}});
    Relaunch();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    // With the remote file gone again, the last launch can get 12 only from the activated file, so
    // that file must have been rewritten in a readable form.
    std::filesystem::remove(folder / "remote-config.json");
    Relaunch();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    EXPECT_EQ(prefs->GetInt("ads_interval", -1), 12);
}

TEST_F(StartupChain, AnalyticsUnavailableStopsBeforeRemoteConfigurationAndKeepsEventsQueued) {
    settings.analytics.dependenciesAvailable = false;
    UseSettings();
    Install();
    FirebaseManager::Instance()->LogEvent("early");
    // A fixed span instead of StepUntil, since the decision is expected never to come. It is far
    // longer than the service latency and the 2.5 s minimum loading time.
    StepSeconds(12);
    EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_FALSE(FirebaseManager::IsReady);
    EXPECT_FALSE(DecisionTaken());
    EXPECT_TRUE(releases.empty());
    EXPECT_EQ(CountEvents("analytics", "early"), 0);
    // The authored defaults still answer the readers.
    EXPECT_EQ(HalcyraSDK::HX_Data::GetIntData("ads_interval"), 45);
}

// The launch decision for every combination of the three flags, on a first and on a later launch.
struct DecisionCase {
    // openAdsFirstOpen matters only when openAds is set and this is a first launch; the other
    // combinations check that it is ignored.
    bool collapsible, openAds, openAdsFirstOpen, firstLaunch;
};

// SdkFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LaunchDecision : public SdkFixture, public testing::WithParamInterface<DecisionCase> {};

TEST_P(LaunchDecision, PicksTheFormatsAndReleasesTheLoadingScreen) {
    const DecisionCase c = GetParam();
    // Lets the advertisement finish without a press from the test. The second release expected
    // below comes from its closing.
    settings.ads.autoFinish = Settings::AutoFinish::Watched;
    UseSettings();
    // The fresh store has no such key, and that absence is what makes a first launch.
    if (!c.firstLaunch) prefs->SetInt("IS_NEW_USER", 0);
    WriteRemoteValues({{"show_collapsible_banner", c.collapsible},
                       {"show_open_ads", c.openAds},
                       {"show_open_ads_first_open", c.openAdsFirstOpen},
                       {"collapsible_banner_reload_time", 30}});
    Install();
    bool appOpenShown = false;
    ASSERT_TRUE(StepUntil([&] { return FirebaseManager::Instance()->launchDecisionTaken(); }));
    // 360 frames are 6 s, room for the 2.5 s minimum and the 1 s advertisement. The flag latches,
    // because the advertisement is gone again by the end of the loop.
    for (int i = 0; i < 6 * 60; ++i) {
        appOpenShown = appOpenShown || (AdOverlay::Current() && log.Has(" AOA: Showing app open ad."));
        Step();
    }

    // With openAds set and openAdsFirstOpen off, a first launch expects no advertisement while a
    // later launch expects one.
    const bool appOpen = c.openAds && (c.firstLaunch ? c.openAdsFirstOpen : true);
    EXPECT_EQ(prefs->GetInt("IS_NEW_USER", 1), 0);
    EXPECT_EQ(appOpenShown, appOpen);
    if (appOpen) {
        // Released at the minimum time at once (the advertisement on screen holds the loading
        // screen), then by the closing with no minimum time.
        EXPECT_EQ(releases, (std::vector<bool>{true, false}));
        EXPECT_TRUE(MediationManager::IsSkipResumeAds);
    } else {
        // Nothing to wait for, the collapsible banner included (it loads once loading is over).
        EXPECT_EQ(releases, std::vector<bool>{true});
    }
    // One banner format follows the end of loading: the collapsible banner may show, or mediation
    // gets exactly one load request. If loading were still on, neither would be expected.
    EXPECT_EQ(HalcyraSDK::AdMobBanner::Instance()->canShow, c.collapsible && !loading);
    EXPECT_EQ(MediationService::bannerLoadRequests(), (!c.collapsible && !loading) ? 1 : 0);
}

// Each bit of the counter is one field in declaration order. For example 6, binary 0110, is
// openAds and openAdsFirstOpen without the collapsible banner, on a later launch.
std::vector<DecisionCase> AllDecisionCases() {
    std::vector<DecisionCase> cases;
    for (int bits = 0; bits < 16; ++bits)
        cases.push_back({bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFlagCombination, LaunchDecision, testing::ValuesIn(AllDecisionCases()),
                         [](const testing::TestParamInfo<DecisionCase>& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores. Each field adds its own word, so the 16 names differ;
                             // case 6 becomes MediationOpenAdsFirstOpenOkLaterLaunch.
                             const DecisionCase& c = info.param;
                             return std::string(c.collapsible ? "Collapsible" : "Mediation") +
                                    (c.openAds ? "OpenAds" : "NoOpenAds") +
                                    (c.openAdsFirstOpen ? "FirstOpenOk" : "FirstOpenOff") +
                                    (c.firstLaunch ? "FirstLaunch" : "LaterLaunch");
                         });

// No app-open advertisement to be had (no fill): the player is not kept waiting for one past the
// loading screen's minimum time.
TEST_F(StartupChain, AnAppOpenAdvertisementThatNeverLoadsDoesNotHoldTheLoadingScreen) {
    settings.ads.fillAppOpen = false;
    UseSettings();
    prefs->SetInt("IS_NEW_USER", 0);
    WriteRemoteValues({{"show_collapsible_banner", true}, {"show_open_ads", true}});
    Install();
    ASSERT_TRUE(StepUntil([&] { return !HalcyraSDK::SDKHost::IsLoading(); }));
    // The allowance of 0.1 s is six frames, enough for the frame on which the minimum time is
    // noticed but not for any further waiting.
    EXPECT_LT(Engine::Time::time(), LOADING_MIN_SECONDS + 0.1);
    EXPECT_EQ(releases, std::vector<bool>{true});
    EXPECT_EQ(AdOverlay::Current(), nullptr);
}

TEST_F(StartupChain, TheAppOpenAdvertisementIsNotShownOnceLoadingHasFinished) {
    prefs->SetInt("IS_NEW_USER", 0);
    WriteRemoteValues({{"show_collapsible_banner", false}, {"show_open_ads", true}});
    Install();
    ASSERT_TRUE(StepUntil([&] { return DecisionTaken(); }));
    // Set right at the decision, before the advertisement has had its 0.1 s to load, so it becomes
    // ready only when there is no loading screen left to cover.
    loading = false;  // the loading screen left by its own limit meanwhile
    StepSeconds(2);
    EXPECT_TRUE(log.Has(" AOA: Loading done, cancel AOA"));
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(AppOpenAdManager::Instance()->isDisplayed());
}

class Consent : public SdkFixture {};

TEST_F(Consent, InTheRegionTheFormPausesTheGameUntilAnswered) {
    settings.consent.inRegion = true;
    UseSettings();
    WriteRemoteValues({{"show_collapsible_banner", false}, {"show_open_ads", false}});
    Install();
    ASSERT_TRUE(StepUntil([] { return ConsentService::ShownForm() != nullptr; }));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Frames go on while the time scale is zero, so this shows that mediation waits for the answer
    // and not just for time to pass.
    StepSeconds(3);
    EXPECT_FALSE(MediationService::initialized());
    // No automatic answer is set in this test, so the form stays up until the button is pressed
    // here.
    ConsentService::ShownForm()->acceptButton()->Press();
    ASSERT_TRUE(StepUntil([&] { return FirebaseManager::Instance()->launchDecisionTaken(); }));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(MediationService::initialized());
    EXPECT_EQ(releases, std::vector<bool>{true});
}

TEST_F(Consent, DeclinedStartsNothingAndNeverReleasesTheLoadingScreen) {
    settings.consent.inRegion = true;
    settings.consent.answer = Settings::ConsentAnswer::Decline;
    UseSettings();
    Install();
    FirebaseManager::Instance()->LogEvent("queued_forever");
    StepSeconds(12);  // past the loading screen's own 10 s limit
    EXPECT_EQ(ConsentService::ShownForm(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);  // the game still runs
    EXPECT_FALSE(UMPManager::Instance()->sdkStarted());
    EXPECT_FALSE(MediationService::initialized());
    EXPECT_FALSE(FirebaseManager::IsReady);
    EXPECT_TRUE(releases.empty());
    EXPECT_FALSE(log.Has("Initialize Mediation"));
    EXPECT_EQ(CountEvents("analytics", "queued_forever"), 0);

    // A rewarded request still hears exactly one answer.
    int answers = 0;
    // Starts as true, so the false expected below must have come from the callback.
    bool answer = true;
    MediationManager::Instance()->ShowRewarded([&](bool earned) {
        ++answers;
        answer = earned;
    });
    // Keeps stepping after the request so that a second answer, or an advertisement opening late,
    // would be caught.
    StepSeconds(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
}

TEST_F(Consent, TheAnswerIsRememberedForTheNextLaunch) {
    settings.consent.inRegion = true;
    settings.consent.answer = Settings::ConsentAnswer::Accept;
    UseSettings();
    Install();
    ASSERT_TRUE(StepUntil([] { return UMPManager::Instance()->sdkStarted(); }));
    EXPECT_TRUE(std::filesystem::exists(folder / "consent.json"));

    // Next launch: no form.
    harness = std::make_unique<Testing::CoreHarness>();
    // The same order as StartupChain::Relaunch, which this fixture does not have. The data folder
    // stays, and consent.json with it.
    HalcyraSDK::SDKSetup::ResetAll();
    Install();
    // Checked on every step, because the automatic Accept is still set: a form could appear and be
    // answered before the SDK starts, and the start alone would not reveal it.
    bool formSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        formSeen = formSeen || ConsentService::ShownForm();
        return UMPManager::Instance()->sdkStarted();
    }));
    EXPECT_FALSE(formSeen);
}

// Unlike a declined form, a request that fails does not hold the SDK back, even inside the region.
TEST_F(Consent, AFailedConsentRequestStillStartsTheSdk) {
    settings.consent.inRegion = true;
    settings.consent.requestFails = true;
    UseSettings();
    Install();
    ASSERT_TRUE(StepUntil([] { return UMPManager::Instance()->sdkStarted(); }));
    EXPECT_EQ(ConsentService::ShownForm(), nullptr);
    EXPECT_TRUE(log.Has("Initialize Mediation"));
}

}  // namespace
}  // namespace SdkTest
