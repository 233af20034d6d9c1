#pragma once
#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "sdk/services/EventParams.h"
#include "sdk/services/MobileAdsTypes.h"
#include "shared/singleton/HSingleton.h"

namespace HalcyraSDK::Services {
class AppOpenAd;
}

// The app-open advertisement: shown at most once per launch, only while the loading screen still
// covers the game and the app is in the foreground. Its closing releases the loading screen at once
// (SDKHost::onReleaseLoading with waitMinTime false) and suppresses the return-to-app interstitial.
// The launch decision has already asked the loading screen to leave at its minimum time; while this
// advertisement is on screen (onScreen) the loading screen waits for its closing instead.
// Started by the launch decision (FirebaseManager::CheckAdMobRemoteConfig) when it is wanted.
class AppOpenAdManager : public HSingleton<AppOpenAdManager> {
public:
    AppOpenAdManager();
    ~AppOpenAdManager() override;

    void Init();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAdAvailable() const;
    bool IsAdTimeValid() const;

    static constexpr double EXPIRY_SECONDS = 4 * 3600.0;

    std::string _testUnitId;
    std::string AndroidUnitID;
    std::string IOSUnitID;

    bool isDisplayed() const { return _isDisplayed; }
    // From the moment it is asked to show until it closes or fails: the loading screen under it
    // waits for its closing rather than leaving at its minimum time.
    bool onScreen() const { return _onScreen; }
    bool isForeground() const { return _isForeground; }
    HalcyraSDK::Services::AppOpenAd* loadedAd() const { return _appOpenAd.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAppStateChanged(HalcyraSDK::Services::AppState state);
    void RegisterEventHandlers(HalcyraSDK::Services::AppOpenAd& ad);
    void LogAdImpressionVer4(const HalcyraSDK::Services::AdValue& adValue);
    Engine::Task ResendImpression(HalcyraSDK::Services::EventParams parameters, float delay);

    double _expireTime = 0;  // real seconds since start-up
    std::shared_ptr<HalcyraSDK::Services::AppOpenAd> _appOpenAd;
    bool _isAndroid = false;
    bool _isDisplayed = false;
    bool _onScreen = false;
    bool _isForeground = false;
    int appStateListener = -1;
};
