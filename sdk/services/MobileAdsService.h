#pragma once
#include <functional>

#include "sdk/services/MobileAdsTypes.h"
#include "sdk/services/ServiceEvent.h"

namespace HalcyraSDK::Services {

// The mobile-ads stand-in (collapsible banner, app-open advertisements): initialisation after the
// latency, and the app-state notifications (foreground / background) fed from the application's
// pause events. The first subscriber hears the current state soon after subscribing, as the app
// coming up counts as coming to the foreground.
class MobileAdsService {
public:
    MobileAdsService() = delete;

    static void Initialize(std::function<void()> done);
    static bool initialized();
    static void SetRaiseAdEventsOnMainThread(bool value);
    static ServiceEvent<AppState>& AppStateChanged();
    // Starts forwarding the application's pause events (idempotent).
    static void ListenToAppState();
    static void Reset();
};

}  // namespace HalcyraSDK::Services
