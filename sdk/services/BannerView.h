#pragma once
#include <memory>
#include <string>

#include "sdk/services/MobileAdsTypes.h"
#include "sdk/services/ServiceEvent.h"

namespace HalcyraSDK::Services {

// A banner of the mobile-ads stand-in at the bottom of the screen (the collapsible banner). Each
// LoadAd answers after the latency: loaded, an impression and a paid value, or failed on no-fill.
// The requests it was given are kept for inspection (their extras).
class BannerView {
public:
    enum class Position { Bottom, Top };

    BannerView(std::string adUnitId, Position position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    ServiceEvent<> onBannerAdLoaded;
    ServiceEvent<const LoadAdError&> onBannerAdLoadFailed;
    ServiceEvent<const AdValue&> onAdPaid;
    ServiceEvent<> onAdImpressionRecorded;
    ServiceEvent<> onAdClicked;
    ServiceEvent<> onAdFullScreenContentOpened;
    ServiceEvent<> onAdFullScreenContentClosed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    ResponseInfo GetResponseInfo() const;
    const std::string& adUnitId() const;
    int requestCount() const;
    const AdRequest& lastRequest() const;
    bool visible() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl;
};

}  // namespace HalcyraSDK::Services
