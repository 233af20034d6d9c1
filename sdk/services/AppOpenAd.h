#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/services/MobileAdsTypes.h"
#include "sdk/services/ServiceEvent.h"

namespace HalcyraSDK::Services {

// An app-open advertisement of the mobile-ads stand-in. Load answers after the latency with an
// advertisement or an error (no-fill); Show puts it up full screen as AdOverlay.
class AppOpenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);

    ServiceEvent<const AdValue&> onAdPaid;
    ServiceEvent<> onAdImpressionRecorded;
    ServiceEvent<> onAdClicked;
    ServiceEvent<> onAdFullScreenContentOpened;
    ServiceEvent<> onAdFullScreenContentClosed;
    ServiceEvent<const std::string&> onAdFullScreenContentFailed;

    bool CanShowAd() const { return !shown && !destroyed; }
    void Show();
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response; }
    const std::string& adUnitId() const { return unitId; }

private:
    std::string unitId;
    ResponseInfo response;
    bool shown = false;
    bool destroyed = false;
    std::weak_ptr<AppOpenAd> self;
};

}  // namespace HalcyraSDK::Services
