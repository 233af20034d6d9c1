#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"
#include "sdk/HX_RemoteConfig.h"
#include "sdk/services/ServiceEvent.h"
#include "shared/singleton/HX_Singleton.h"

namespace HalcyraSDK {

// Analytics and remote configuration. Init (run by the consent step once advertising may be
// requested) checks the analytics service, flushes the events logged before it was ready, fetches
// and caches the remote settings and then takes the launch decision on advertisement formats.
//
// Game code sends its progress through the Log...Event operations; the names are fixed:
// start_day03, end_day12, start_day03_customer02, ...
class FirebaseManager : public HX_Singleton<FirebaseManager> {
public:
    static inline bool IsReady = false;
    // Raised once when the analytics service is ready (the mediation sends its held impressions).
    static inline Services::ServiceEvent<> onFirebaseInitSuccess;

    void Init();
    const RemoteConfigData* GetRemoteConfigData(std::string_view key) const;
    void FetchRemoteData();
    void LogEvent(const std::string& log);
    void LogAFEvent(const std::string& eventValue);
    void LogStartDayEvent(int day);
    void LogEndDayEvent(int day);
    void LogCustomerStartEvent(int cusId, int day);
    void LogCustomerEndEvent(int cusId, int day);
    void CheckAdMobRemoteConfig();
    void LoadRemoteConfigData() {}

    // The names the progress events are sent under.
    static std::string StartDayEventName(int day);
    static std::string EndDayEventName(int day);
    static std::string CustomerStartEventName(int cusId, int day);
    static std::string CustomerEndEventName(int cusId, int day);
    // The attribution name: blanks, hyphens, commas and full stops become underscores.
    static std::string AttributionEventName(std::string_view eventValue);

    // The key list for the static readers (HX_Data): the one Init loaded, else loaded on first use,
    // so that a launch in which the SDK never starts still reads the authored defaults.
    static const RemoteConfigData* FindRemoteConfigData(std::string_view key);
    // Forgets the static state (tests, scene teardown).
    static void ResetStatics();

    const std::vector<std::string>& queuedEvents() const { return _listTempEventFirebase; }
    bool launchDecisionTaken() const { return decisionTaken; }

protected:
    void OnDestroy() override;

private:
    void FetchDataAsync();
    void FetchComplete();
    void GetRemoteConfig();
    void CacheRemoteValues();
    void LogSession();
    Engine::Task SessionTimer(float seconds, std::string label);
    Engine::Task WaitLoadingThen(bool mediationBanner);

    std::vector<std::string> _listTempEventFirebase;
    bool decisionTaken = false;
    bool sessionStarted = false;

    static inline std::optional<HX_RemoteConfig> _remoteConfigData;
    static inline bool remoteConfigLoaded = false;
};

}  // namespace HalcyraSDK
