/*
 * Brings up analytics and remote configuration, then decides which advertisement formats this
 * launch uses. Init checks the service, and its callback flushes queued events, sets defaults and
 * starts a chain of callbacks: FetchDataAsync, FetchComplete, GetRemoteConfig, CacheRemoteValues
 * and finally CheckAdMobRemoteConfig. The caching step writes remote values into the preference
 * store, where HX_Data reads them, so it has to come before the decision. The key list and IsReady
 * are static and shared with the static readers, while the event queue and the once-per-launch
 * flags belong to the object.
 */
#include "sdk/FirebaseManager.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/platform/PreferenceStore.h"
#include "engine/task/Wait.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Data.h"
#include "sdk/HX_Utils.h"
#include "sdk/MediationManager.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKManager.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/MobileAdsService.h"
#include "sdk/services/RemoteConfigService.h"

namespace HalcyraSDK {

using Engine::LogLevel;
using Services::RemoteConfigService;

namespace {
std::string TwoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// Clamps before casting, because converting a NaN or an out-of-range double to int is undefined in
// C++. 3.9 gives 3, -3.9 gives -3, and 3e9 gives 2147483647.
int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

// ---- names ----------------------------------------------------------------------------------

std::string FirebaseManager::StartDayEventName(int day) {
    return (day < 10 ? "start_day0" : "start_day") + std::to_string(day);
}

std::string FirebaseManager::EndDayEventName(int day) {
    return (day < 10 ? "end_day0" : "end_day") + std::to_string(day);
}

// The customer comes first in the arguments but last in the name: cusId 2 on day 3 gives
// start_day03_customer02.
std::string FirebaseManager::CustomerStartEventName(int cusId, int day) {
    return "start_day" + TwoDigits(day) + "_customer" + TwoDigits(cusId);
}

std::string FirebaseManager::CustomerEndEventName(int cusId, int day) {
    return "end_day" + TwoDigits(day) + "_customer" + TwoDigits(cusId);
}

// Characters are replaced one for one, so the length stays the same: "day 3, end" becomes
// "day_3__end". The day and customer names built above contain none of these characters and pass
// through unchanged.
std::string FirebaseManager::AttributionEventName(std::string_view eventValue) {
    std::string name(eventValue);
    for (char& c : name)
        if (c == ' ' || c == '-' || c == ',' || c == '.') c = '_';
    return name;
}

// ---- key list -------------------------------------------------------------------------------

const RemoteConfigData* FirebaseManager::FindRemoteConfigData(std::string_view key) {
    if (!remoteConfigLoaded) {
        // Set before loading, so a list that cannot be loaded is not tried again on each lookup;
        // Init still loads it afresh.
        remoteConfigLoaded = true;
        _remoteConfigData = HX_RemoteConfig::Load();
    }
    return _remoteConfigData ? _remoteConfigData->Find(key) : nullptr;
}

// Unlike FindRemoteConfigData this does not load the list, so it returns null until Init or a
// first static lookup has done so.
const RemoteConfigData* FirebaseManager::GetRemoteConfigData(std::string_view key) const {
    return _remoteConfigData ? _remoteConfigData->Find(key) : nullptr;
}

// Clearing remoteConfigLoaded together with the list lets the next lookup load it again. The queue
// and the once-per-launch flags of a living object are left as they are.
void FirebaseManager::ResetStatics() {
    IsReady = false;
    onFirebaseInitSuccess.Clear();
    _remoteConfigData.reset();
    remoteConfigLoaded = false;
}

void FirebaseManager::OnDestroy() { HX_Singleton<FirebaseManager>::OnDestroy(); }

// ---- start-up -------------------------------------------------------------------------------

void FirebaseManager::Init() {
    // While this is false LogEvent queues, so events logged during the dependency check are kept
    // for the flush.
    IsReady = false;
    _remoteConfigData = HX_RemoteConfig::Load();
    remoteConfigLoaded = true;
    if (_remoteConfigData) {
        HX_Utils::Log("Remote Config setup success");
    } else {
        HX_Utils::Log("Remote Config not set", LogLevel::Warning);
    }
    Engine::Ref<FirebaseManager> self = this;
    Services::AnalyticsService::CheckAndFixDependenciesAsync(
        [self](Services::AnalyticsService::DependencyStatus status) {
            FirebaseManager* me = self.Get();
            if (!me) return;
            // On this path IsReady stays false, later events keep queueing, and neither the fetch
            // nor the launch decision is started from here.
            if (status != Services::AnalyticsService::DependencyStatus::Available) {
                HX_Utils::Log(HX_Utils::Format("Could not resolve all Firebase dependencies: {0}",
                                               {Services::AnalyticsService::StatusName(status)}),
                              LogLevel::Warning);
                return;
            }
            IsReady = true;
            // Sent once, as plain events, now that the service can take them.
            const std::vector<std::string> queued = std::move(me->_listTempEventFirebase);
            // Emptied before the loop, so the names being flushed are no longer reported by
            // queuedEvents().
            me->_listTempEventFirebase.clear();
            for (const std::string& name : queued) SDKManager::AddTrackingEvent(name);
            // The authored defaults are the service's in-app defaults: without network, or for a key
            // the remote template lacks, the caching pass then stores what the designers chose.
            std::map<std::string, std::string> defaults;
            if (_remoteConfigData) defaults = _remoteConfigData->InAppDefaults();
            // try_emplace adds this default only if the key list has not supplied one, and it
            // applies even when no list was loaded.
            defaults.try_emplace("draw_theme", "1");
            RemoteConfigService::SetDefaults(defaults);
            Services::AnalyticsService::SetSessionTimeoutMinutes(30);
            me->FetchDataAsync();
            me->LogSession();
            // Raised last, so subscribers find IsReady true and the defaults set. The fetch has
            // been started by then, but its values may not have arrived.
            onFirebaseInitSuccess.Raise();
        });
}

// Runs the whole chain again. Once the launch decision is taken, CacheRemoteValues stops early, so
// newly activated values do not reach the preference store in this launch.
void FirebaseManager::FetchRemoteData() { FetchDataAsync(); }

void FirebaseManager::FetchDataAsync() {
    HX_Utils::Log("Fetching data...");
    Engine::Ref<FirebaseManager> self = this;
    RemoteConfigService::FetchAsync(0, [self] {
        if (FirebaseManager* me = self.Get()) me->FetchComplete();
    });
}

// The status decides only what is logged and whether this fetch is activated. GetRemoteConfig
// follows in each case, so a failed or throttled fetch still leads to the caching pass and the
// launch decision.
void FirebaseManager::FetchComplete() {
    const RemoteConfigService::FetchInfo& info = RemoteConfigService::Info();
    switch (info.lastFetchStatus) {
        case RemoteConfigService::FetchStatus::Pending: HX_Utils::Log("Latest Fetch call still pending."); break;
        case RemoteConfigService::FetchStatus::Failure:
            if (info.lastFetchFailureReason == RemoteConfigService::FailureReason::Throttled) {
                HX_Utils::Log("Fetch throttled until " + info.throttledEndTime);
            } else {
                HX_Utils::Log("Fetch failed for unknown reason");
            }
            break;
        case RemoteConfigService::FetchStatus::Success:
            RemoteConfigService::ActivateAsync([](bool) {
                HX_Utils::Log(HX_Utils::Format("Remote data loaded and ready (last fetch time {0}).",
                                               {RemoteConfigService::Info().fetchTime}));
            });
            break;
    }
    GetRemoteConfig();
}

void FirebaseManager::GetRemoteConfig() {
    HX_Utils::Log("==========> Get Remote Config");
    Engine::Ref<FirebaseManager> self = this;
    RemoteConfigService::FetchAsync(0, [self] {
        // Caching waits for activation because fetched values are not served by GetValue until
        // then. The result flag is ignored, so the pass also runs when activation reports no
        // change.
        RemoteConfigService::ActivateAsync([self](bool) {
            if (FirebaseManager* me = self.Get()) me->CacheRemoteValues();
        });
    });
}

void FirebaseManager::CacheRemoteValues() {
    // Without a key list there is nothing to store, and the launch decision below is not reached
    // either.
    if (!_remoteConfigData) {
        HX_Utils::Log("Remote Config not set", LogLevel::Warning);
        return;
    }
    if (decisionTaken) return;  // the caching pass and the decision happen once per launch
    Engine::PreferenceStore& prefs = HX_Data::Prefs();
    for (const RemoteConfigData& data : _remoteConfigData->Data()) {
        const RemoteConfigService::Value value = RemoteConfigService::GetValue(data.VariableName);
        const std::string& key = data.VariableName;
        switch (data.Type) {
            case RemoteConfigData::DATA_TYPE::NUMBER:
                // Numbers are stored as integers, so a remote 2.9 is cached as 2. The log reads
                // the value back through HX_Data and therefore shows what was stored.
                prefs.SetInt(key, TruncateToInt(value.DoubleValue()));
                HX_Utils::Log(HX_Utils::Format("Remote Config fetch success! variable: {0}, value: {1}, type Number",
                                               {key, std::to_string(HX_Data::GetIntData(key))}));
                break;
            case RemoteConfigData::DATA_TYPE::BOOLEAN:
                prefs.SetInt(key, HX_Utils::BoolToInt(value.BooleanValue()));
                HX_Utils::Log(HX_Utils::Format("Remote Config fetch success! variable: {0}, value: {1}, type Boolean",
                                               {key, HX_Data::GetBoolData(key) ? "True" : "False"}));
                break;
            case RemoteConfigData::DATA_TYPE::STRING:
                prefs.SetString(key, value.StringValue());
                HX_Utils::Log("Remote Config fetch success! variable: " + key + ", value: " + value.StringValue() +
                              ", type String");
                break;
        }
    }
    // Has to follow the loop, since the decision reads the switches that were just cached.
    CheckAdMobRemoteConfig();
}

// ---- launch decision ------------------------------------------------------------------------

void FirebaseManager::CheckAdMobRemoteConfig() {
    if (decisionTaken) return;
    // CacheRemoteValues tests this flag too, so a call made before the caching pass decides on
    // earlier or default values and also stops that pass from storing anything.
    decisionTaken = true;
    const bool collapsible = HX_Data::GetBoolData(HX_Config::SHOW_COLLAPSIBLE_BANNER);
    bool firstOk = true;
    Engine::PreferenceStore& prefs = HX_Data::Prefs();
    // On a first launch both open-ad switches must be on; afterwards SHOW_OPEN_ADS alone decides.
    // Clearing the flag here also means ShowAppOpenAd later treats the user as a returning one.
    if (prefs.GetInt(HX_Config::IS_NEW_USER, 1) == 1) {
        prefs.SetInt(HX_Config::IS_NEW_USER, 0);
        firstOk = HX_Data::GetBoolData(HX_Config::SHOW_OPEN_ADS_FIRST_OPEN);
    }
    const bool appOpen = firstOk && HX_Data::GetBoolData(HX_Config::SHOW_OPEN_ADS);

    // One banner is chosen per launch: the mediation's here, or the collapsible one below. This
    // one does not wait for the Mobile Ads initialization, which is skipped if neither the
    // app-open ad nor the collapsible banner is wanted.
    if (!collapsible) StartTask(WaitLoadingThen(true));
    if (appOpen || collapsible) {
        Engine::Ref<FirebaseManager> self = this;
        Services::MobileAdsService::Initialize([self, appOpen, collapsible] {
            HX_Utils::Log("Google Mobile Ads initialized");
            // The app-open ad starts loading at once because it has to appear while the loading
            // screen is still up; the banner waits until that screen has gone.
            if (appOpen)
                if (AppOpenAdManager* aoa = AppOpenAdManager::Instance()) aoa->Init();
            if (collapsible)
                if (FirebaseManager* me = self.Get()) me->StartTask(me->WaitLoadingThen(false));
        });
    }
    // The loading screen leaves at its minimum time whatever was decided: the banner loads only
    // once loading is over, so it gives no reason to wait, and an app-open advertisement that is on
    // screen by then holds the loading screen until it closes (AppOpenAdManager::onScreen). One that
    // has not loaded by then is not waited for.
    SDKHost::HideLoadingImmediately(true);
}

// true loads the mediation banner, false the AdMob one. The instance is looked up after the wait,
// so the task relies on whatever exists by then and does nothing if it is null.
Engine::Task FirebaseManager::WaitLoadingThen(bool mediationBanner) {
    co_await Engine::Wait::Until([] { return !SDKHost::IsLoading(); });
    if (mediationBanner) {
        if (MediationManager* mm = MediationManager::Instance()) mm->LoadISBanner();
    } else {
        if (AdMobBanner* banner = AdMobBanner::Instance()) banner->SetLoad();
    }
}

// ---- events ---------------------------------------------------------------------------------

void FirebaseManager::LogEvent(const std::string& log) {
    // Queued names are sent by the flush in Init's callback, which passes them to
    // SDKManager::AddTrackingEvent rather than back through this method.
    if (!IsReady) {
        _listTempEventFirebase.push_back(log);
        return;
    }
    Services::AnalyticsService::LogEvent(log);
    HX_Utils::Log("Firebase log: " + log);
}

// Does not look at IsReady or queue anything: the attribution event is sent at once, even while
// the matching analytics event is still waiting.
void FirebaseManager::LogAFEvent(const std::string& eventValue) {
    const std::string name = AttributionEventName(eventValue);
    Services::AttributionService::SendEvent(name, {{"event", name}});
}

void FirebaseManager::LogStartDayEvent(int day) {
    const std::string name = StartDayEventName(day);
    LogEvent(name);
    LogAFEvent(name);
}

void FirebaseManager::LogEndDayEvent(int day) {
    const std::string name = EndDayEventName(day);
    LogEvent(name);
    LogAFEvent(name);
}

void FirebaseManager::LogCustomerStartEvent(int cusId, int day) {
    const std::string name = CustomerStartEventName(cusId, day);
    LogEvent(name);
    LogAFEvent(name);
}

void FirebaseManager::LogCustomerEndEvent(int cusId, int day) {
    const std::string name = CustomerEndEventName(cusId, day);
    LogEvent(name);
    LogAFEvent(name);
}

void FirebaseManager::LogSession() {
    // Init's callback can run more than once on the same object; the flag keeps a second run from
    // starting a duplicate set of timers.
    if (sessionStarted) return;
    sessionStarted = true;
    StartTask(SessionTimer(2 * 60, "2m"));
    StartTask(SessionTimer(5 * 60, "5m"));
    StartTask(SessionTimer(10 * 60, "10m"));
    StartTask(SessionTimer(15 * 60, "15m"));
    StartTask(SessionTimer(20 * 60, "20m"));
    StartTask(SessionTimer(30 * 60, "30m"));
}

// The label is taken by value because the task resumes long after the caller's temporary string is
// gone. Time counts from analytics becoming ready, not from application start: "2m" sends
// session_2m 120 s after that.
Engine::Task FirebaseManager::SessionTimer(float seconds, std::string label) {
    co_await Engine::Wait::Seconds(seconds);
    SDKManager::AddTrackingEvent("session_" + label);
}

}  // namespace HalcyraSDK
