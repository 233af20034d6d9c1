#pragma once
#include <functional>

#include "sdk/services/ServiceEvent.h"

namespace HalcyraSDK {

// What the SDK layer needs from the game around it, and how it tells the game that start-up is done.
// The loading screen and UIManager live outside the SDK; they connect here:
//
//   - SetLoadingQuery(f): f() answers "is the loading screen still up?" (IsLoading of UIManager).
//     Without one the SDK takes loading as finished.
//   - onReleaseLoading: raised with `waitMinTime` when the SDK releases the loading screen; the
//     loading screen answers with HideLoadingImmediately(waitMinTime). true comes from the launch
//     decision, whatever it decided (an app-open advertisement on screen by the loading screen's
//     minimum time holds it: AppOpenAdManager::onScreen); false when that advertisement closes. When the SDK never starts (consent declined) it is
//     never raised, and the loading screen leaves by its own 10 s limit.
//   - SetNoAdsNotice(f): f() shows the no-advertisement notice (ShowNoAdsAvailable of UIManager,
//     1 s). Without one the SDK only logs it.
class SDKHost {
public:
    SDKHost() = delete;

    static void SetLoadingQuery(std::function<bool()> isLoading);
    static bool IsLoading();
    static Services::ServiceEvent<bool>& onReleaseLoading();
    static void HideLoadingImmediately(bool waitMinTime);

    static void SetNoAdsNotice(std::function<void()> show);
    static void ShowNoAdsAvailable();

    static void Reset();
};

}  // namespace HalcyraSDK
