#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "sdk/services/EventParams.h"
#include "sdk/services/MobileAdsTypes.h"
#include "shared/singleton/HX_Singleton.h"

namespace HalcyraSDK {

namespace Services {
class BannerView;
}

// The collapsible banner at the bottom of the screen. UIManager calls ReloadBanner after it has
// opened a screen or popup (and the loading screen 3 frames after it hid); a call loads a new banner
// only once SetLoad has enabled it (the launch decision) and at least
// "collapsible_banner_reload_time" seconds of real time have passed since the last request; calls in
// between are ignored, not postponed.
class AdMobBanner : public HX_Singleton<AdMobBanner> {
public:
    AdMobBanner();
    ~AdMobBanner() override;

    void SetLoad();
    void ReloadBanner();
    void CreateBannerView();
    void DestroyBannerView();
    void ListenToAdEvents();
    void LoadAd();
    void LogAdImpression(const Services::AdValue& adValue);

    bool canShow = false;
    std::string ANDROID_AD_UNIT_ID;
    std::string IOS_AD_UNIT_ID;
    bool IsDebug = false;

    Services::BannerView* bannerView() const { return _bannerView.get(); }
    const std::string& adUnitId() const { return _adUnitId; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task SendFirebaseImpression(Services::EventParams parameters, float delay);
    Engine::Task ReloadThrottle();
    static std::string NewRequestId();

    std::string _adUnitId;
    std::unique_ptr<Services::BannerView> _bannerView;
    Engine::TaskHandle reloadTask;
};

}  // namespace HalcyraSDK
