#pragma once
#include <map>
#include <string>

#include "sdk/services/MediationTypes.h"

namespace HalcyraSDK::Services {

// The advertising-mediation stand-in: interstitials, rewarded videos and a bottom banner from a
// pretend network, with the latency and fill of the settings. Full-screen advertisements are shown
// as AdOverlay, the banner as BannerStripView. Rewarded videos load by themselves once initialised
// and again after each show; a no-fill is retried every RETRY_SECONDS.
class MediationService {
public:
    MediationService() = delete;

    static MediationEvents& Events();

    static void ValidateIntegration();
    static void SetConsent(bool consent);
    static void SetMetaData(const std::string& key, const std::string& value);
    static std::string MetaData(const std::string& key);
    static std::string PluginVersion();
    static void Init(const std::string& appKey);
    static bool initialized();
    static void ShouldTrackNetworkState(bool track);
    static void OnApplicationPause(bool paused);
    static bool applicationPaused();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void LoadBanner(BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool bannerShown();
    static int bannerLoadRequests();

    // Forgets everything, advertisements on screen included (tests, teardown).
    static void Reset();

    static constexpr float RETRY_SECONDS = 5;
};

}  // namespace HalcyraSDK::Services
