/*
 * Holds the data passed between the mediation service and its listeners: descriptions of an
 * advertisement, errors, impressions, and the set of events to subscribe to. Payloads are handed
 * over by const reference, so a listener that needs one later should keep a copy.
 */
#pragma once
#include <string>

#include "sdk/services/ServiceEvent.h"

namespace HalcyraSDK::Services {

// What the mediation reports about one advertisement.
struct AdInfo {
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string adUnit;  // "interstitial", "rewarded_video", "banner"
    // Filled from the configured revenue per impression, the same for each ad unit.
    double revenue = 0;
};

// The service uses 509 and 606 for no fill, 509 also for a show with nothing to show or another
// one open, 510 for a load before initialisation, and 520 for a failed show.
struct AdError {
    int code = 0;
    std::string description;
};

// One paid impression, as the mediation reports it for revenue tracking.
struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string adUnit;
    double revenue = 0;
};

enum class BannerPosition { TOP, BOTTOM };

// Every notification of the mediation stand-in, raised on the main thread.
struct MediationEvents {
    ServiceEvent<> initCompleted;
    // Raised once per opened full-screen advertisement and once per filled banner load.
    ServiceEvent<const ImpressionData&> impressionDataReady;

    ServiceEvent<const AdInfo&> interstitialReady;
    ServiceEvent<const AdError&> interstitialLoadFailed;
    ServiceEvent<const AdInfo&> interstitialOpened;
    ServiceEvent<const AdInfo&> interstitialClicked;
    // Follows `interstitialOpened` directly, in the same posted step.
    ServiceEvent<const AdInfo&> interstitialShowSucceeded;
    ServiceEvent<const AdError&, const AdInfo&> interstitialShowFailed;
    ServiceEvent<const AdInfo&> interstitialClosed;

    ServiceEvent<const AdInfo&> rewardedOpened;
    ServiceEvent<const AdInfo&> rewardedClosed;
    ServiceEvent<const AdInfo&> rewardedAvailable;
    // Raised both on a no-fill and when a video opens, since that uses up the loaded one.
    ServiceEvent<> rewardedUnavailable;
    ServiceEvent<const AdError&, const AdInfo&> rewardedShowFailed;
    ServiceEvent<const AdInfo&> rewardedRewarded;
    ServiceEvent<const AdInfo&> rewardedClicked;

    ServiceEvent<const AdInfo&> bannerLoaded;
    ServiceEvent<const AdError&> bannerLoadFailed;
    ServiceEvent<const AdInfo&> bannerClicked;
    ServiceEvent<const AdInfo&> bannerScreenPresented;
    ServiceEvent<const AdInfo&> bannerScreenDismissed;
    ServiceEvent<const AdInfo&> bannerLeftApplication;
};

}  // namespace HalcyraSDK::Services
