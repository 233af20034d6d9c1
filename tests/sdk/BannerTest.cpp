/*
 * Checks which of two banner sources loads, and how often, once the SDK has started with remote
 * values written by the test. Start fixes those values and waits for the launch decision; the
 * tests then release the loading screen by clearing the loading flag and count requests on each
 * side. With the collapsible banner on, only its own view makes requests; with it off, only the
 * mediation service does.
 */
#include <gtest/gtest.h>

#include <set>

#include "sdk/AdMobBanner.h"
#include "sdk/Banner.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "sdk/services/BannerView.h"
#include "sdk/services/MediationService.h"
#include "tests/sdk/SdkFixture.h"

namespace SdkTest {
namespace {

using HalcyraSDK::AdMobBanner;
using HalcyraSDK::FirebaseManager;
using HalcyraSDK::MediationManager;
using HalcyraSDK::Services::MediationService;

class Banners : public SdkFixture {
protected:
    // The remote values are written before Install so that startup finds them. The assertion
    // leaves only this helper when it fails, not the calling test.
    void Start(bool collapsible) {
        prefs->SetInt("IS_NEW_USER", 0);
        WriteRemoteValues({{"show_collapsible_banner", collapsible},
                           {"show_open_ads", false},
                           {"collapsible_banner_reload_time", 30}});
        Install();
        ASSERT_TRUE(StepUntil([] { return FirebaseManager::Instance()->launchDecisionTaken(); }));
    }
    // A missing view counts as zero requests, so tests can ask before the banner has been created.
    int Requests() {
        auto* view = AdMobBanner::Instance()->bannerView();
        return view ? view->requestCount() : 0;
    }
};

TEST_F(Banners, TheCollapsibleBannerReloadsAtMostOncePerReloadTime) {
    Start(true);
    AdMobBanner& banner = *AdMobBanner::Instance();
    ASSERT_TRUE(loading);
    StepSeconds(1);
    banner.ReloadBanner();  // still loading: not enabled yet
    EXPECT_EQ(Requests(), 0);
    loading = false;
    ASSERT_TRUE(StepUntil([&] { return banner.canShow; }));

    std::set<std::string> requestIds;
    // Reads the latest request at each call, and at() throws if the extra is absent. Gathering the
    // ids in a set shows that each reload carries a fresh one.
    auto lastId = [&] { return banner.bannerView()->lastRequest().extras.at("collapsible_request_id"); };
    banner.ReloadBanner();
    ASSERT_EQ(Requests(), 1);
    EXPECT_EQ(banner.bannerView()->lastRequest().extras.at("collapsible"), "bottom");
    requestIds.insert(lastId());
    // Reloads at 4 s and 9 s both fall inside the 30 s reload time. By 31 s neither has been made
    // up for, and it takes a new call to produce the second request.
    StepSeconds(4);
    banner.ReloadBanner();
    StepSeconds(5);
    banner.ReloadBanner();
    EXPECT_EQ(Requests(), 1);  // ignored, not postponed
    StepSeconds(22);           // 31 s after the request
    EXPECT_EQ(Requests(), 1);
    banner.ReloadBanner();
    EXPECT_EQ(Requests(), 2);
    requestIds.insert(lastId());
    EXPECT_EQ(requestIds.size(), 2u);
    EXPECT_EQ(lastId().size(), 36u);
    EXPECT_EQ(banner.adUnitId(), "test-banner-unit");

    StepSeconds(1);
    EXPECT_TRUE(banner.bannerView()->visible());
    EXPECT_TRUE(log.Has("collapsible_banner: Firebase ready! Send collapsible_banner impression"));
    EXPECT_TRUE(log.Has("Banner view paid 2100 USD."));
    int collapsibleImpressions = 0;
    for (const Event& e : Events())
        collapsibleImpressions += e.name == "ad_impression" && e.params["ad_format"] == "collapsible_banner";
    EXPECT_EQ(collapsibleImpressions, 2);
    EXPECT_EQ(MediationService::bannerLoadRequests(), 0);
}

TEST_F(Banners, WithoutTheCollapsibleBannerOnlyTheMediationBannerLoadsOnceAfterLoading) {
    // This loading screen takes its time (its minimum show time) after the release.
    HalcyraSDK::SDKHost::onReleaseLoading().Clear();
    HalcyraSDK::SDKHost::onReleaseLoading().Add([this](bool waitMinTime) { releases.push_back(waitMinTime); });
    Start(false);
    EXPECT_EQ(releases, std::vector<bool>{true});
    StepSeconds(2);
    EXPECT_EQ(MediationService::bannerLoadRequests(), 0);  // waits for the loading screen
    loading = false;
    StepSeconds(2);
    EXPECT_EQ(MediationService::bannerLoadRequests(), 1);
    EXPECT_TRUE(MediationService::bannerShown());
    AdMobBanner::Instance()->ReloadBanner();
    EXPECT_EQ(Requests(), 0);
    // Longer than the 30 s reload time, so a repeating load would show up as a second request
    // here.
    StepSeconds(40);
    EXPECT_EQ(MediationService::bannerLoadRequests(), 1);
    EXPECT_TRUE(log.Has("===> IronSource: AdInfo BannerOnAdLoadedEvent adInfo: LocalNetwork"));
}

TEST_F(Banners, AFailingMediationBannerBacksOffUpTo64Seconds) {
    settings.ads.fillBanner = false;
    UseSettings();
    Start(false);
    loading = false;
    // Loads at 0, then after 2, 4, 8, 16, 32, 64, 64 s (plus the latency of each try).
    StepSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 3);
    EXPECT_EQ(MediationService::bannerLoadRequests(), 8);
    EXPECT_TRUE(log.Has("===> IronSource: AdInfo BannerOnAdLoadFailedEvent adError: No fill"));
}

TEST_F(Banners, TappingTheMediationBannerSkipsTheNextReturnInterstitial) {
    Start(false);
    loading = false;
    ASSERT_TRUE(StepUntil([] { return MediationService::bannerShown(); }));
    // The click is raised straight on the service's events, as if the banner had been tapped, and
    // the flag must be set by the time Raise returns.
    MediationService::Events().bannerClicked.Raise({});
    EXPECT_TRUE(MediationManager::IsSkipResumeAds);
}

}  // namespace
}  // namespace SdkTest
