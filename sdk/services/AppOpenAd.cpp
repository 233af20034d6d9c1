/*
 * Loads and shows app-open advertisements, posting nearly all outcomes to MainThreadQueue so that
 * callers hear them after their own call has returned. Load makes the object and stores a weak
 * pointer to it inside; Show gives that pointer to its callbacks, so an advertisement whose last
 * owner lets go goes quiet instead of being kept alive. An object can be shown once, which
 * CanShowAd tracks through the flags set by Show and Destroy.
 */
#include "sdk/services/AppOpenAd.h"

#include <cmath>

#include "sdk/services/AdOverlay.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    MainThreadQueue::Post(SdkSettings::Current().ads.latencySeconds, [adUnitId, done = std::move(done)] {
        // Settings are read again when the answer is due, so a fill switch changed during the
        // latency still counts.
        const SdkSettings::Ads& ads = SdkSettings::Current().ads;
        if (!ads.fillAppOpen) {
            if (done) done(nullptr, LoadAdError{3, "No fill."});
            return;
        }
        auto ad = std::make_shared<AppOpenAd>();
        // Show reaches its events only through this link; an object made without Load has an empty
        // one and would raise nothing.
        ad->self = ad;
        ad->unitId = adUnitId;
        ad->response.description = "local app-open response for " + adUnitId;
        ad->response.hasLoadedAdapter = true;
        ad->response.loadedAdapter = {"local-source-2", ads.networkName};
        if (done) done(ad, std::nullopt);
    });
}

void AppOpenAd::Show() {
    std::weak_ptr<AppOpenAd> weak = self;
    if (!CanShowAd()) {
        MainThreadQueue::Post(0, [weak] {
            if (auto ad = weak.lock())
                ad->onAdFullScreenContentFailed.Raise("The ad has already been shown or destroyed.");
        });
        return;
    }
    // Set before the failure check, so a failed show also uses up the advertisement.
    shown = true;
    const SdkSettings::Ads& ads = SdkSettings::Current().ads;
    if (ads.showFails) {
        MainThreadQueue::Post(ads.latencySeconds, [weak] {
            if (auto ad = weak.lock()) ad->onAdFullScreenContentFailed.Raise("Show failed.");
        });
        return;
    }
    AdOverlay::Request request;
    request.formatLabel = "App open";
    request.networkName = ads.networkName;
    request.lengthSeconds = ads.lengthSeconds;
    request.onClicked = [weak] {
        if (auto ad = weak.lock()) ad->onAdClicked.Raise();
    };
    request.onClosed = [weak](bool) {
        MainThreadQueue::Post(0, [weak] {
            if (auto ad = weak.lock()) ad->onAdFullScreenContentClosed.Raise();
        });
    };
    AdOverlay::Open(std::move(request));
    // Paid values are counted in millionths: 0.0125 per impression gives 12500. Rounding keeps a
    // product just under a whole number from losing one.
    const long long micros = std::llround(ads.revenuePerImpression * 1'000'000.0);
    const std::string currency = ads.currency;
    MainThreadQueue::Post(0, [weak, micros, currency] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->onAdFullScreenContentOpened.Raise();
        ad->onAdImpressionRecorded.Raise();
        ad->onAdPaid.Raise({micros, currency});
    });
}

void AppOpenAd::Destroy() { destroyed = true; }

}  // namespace HalcyraSDK::Services
