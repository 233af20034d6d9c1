/*
 * Loads one app-open advertisement, keeps it for a limited time, shows it while the loading screen
 * is up and reports what it earned. Init starts the load; the load callback stamps the expiry,
 * stores the ad, attaches its event handlers and, if the app is in the foreground, goes on to
 * ShowAppOpenAd. The handlers keep _isDisplayed and _onScreen in step with the ad and pass paid
 * events to LogAdImpressionVer4. Awake must run before Init, because it fills in the ad unit ids
 * and starts the foreground tracking that the callback depends on.
 */
#include "sdk/AppOpenAdManager.h"

#include <map>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Data.h"
#include "sdk/HX_Utils.h"
#include "sdk/MediationManager.h"
#include "sdk/SDKHost.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AppOpenAd.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/MobileAdsService.h"
#include "sdk/services/SdkSettings.h"
#include "shared/util/Swallow.h"

using HalcyraSDK::HX_Config;
using HalcyraSDK::HX_Data;
using HalcyraSDK::HX_Utils;
namespace Services = HalcyraSDK::Services;

AppOpenAdManager::AppOpenAdManager() = default;
AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::Awake() {
    HSingleton<AppOpenAdManager>::Awake();
    const Services::SdkSettings& s = Services::SdkSettings::Current();
    _testUnitId = s.ids.appOpenTestAdUnitId;
    AndroidUnitID = s.ids.appOpenAdUnitId;
    IOSUnitID = s.ids.appOpenAdUnitIdIos;
    // The ad handlers change plain members without a lock, so their events have to arrive on the
    // main thread.
    Services::MobileAdsService::SetRaiseAdEventsOnMainThread(true);
    Engine::Ref<AppOpenAdManager> self = this;
    appStateListener = Services::MobileAdsService::AppStateChanged().Add([self](Services::AppState state) {
        if (AppOpenAdManager* me = self.Get()) me->OnAppStateChanged(state);
    });
    Services::MobileAdsService::ListenToAppState();
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void AppOpenAdManager::OnDestroy() {
    // -1 means no subscription, so an object destroyed before Awake has nothing to remove.
    if (appStateListener >= 0) Services::MobileAdsService::AppStateChanged().Remove(appStateListener);
    appStateListener = -1;
    _appOpenAd.reset();
}

void AppOpenAdManager::OnAppStateChanged(Services::AppState state) {
    Engine::Log::Info(std::string(" AOA: App State changed to : ") + Services::AppStateName(state));
    _isForeground = state == Services::AppState::Foreground;
}

// _isAndroid has to be set before the load, which picks the ad unit by it; left false, the load
// would use IOSUnitID.
void AppOpenAdManager::Init() {
    // The desktop build stands in for the phone, as the editor does.
    _isAndroid = true;
    Engine::Log::Info(" AOA: Initializing");
    LoadAppOpenAd();
}

// _expireTime starts at 0, so an ad that was never loaded counts as expired. The comparison is
// strict: at the exact expiry second the ad is no longer valid.
bool AppOpenAdManager::IsAdTimeValid() const { return Engine::Time::realtimeSinceStartup() < _expireTime; }

bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }

void AppOpenAdManager::LoadAppOpenAd() {
    // The old ad goes before the new request starts, so IsAdAvailable is false until the callback
    // stores a replacement.
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    Engine::Log::Info(" AOA: Loading the app open ad.");
    std::string unit = _isAndroid ? AndroidUnitID : IOSUnitID;
    if (unit.empty()) unit = _testUnitId;
    Engine::Ref<AppOpenAdManager> self = this;
    Services::AppOpenAd::Load(
        unit, {}, [self](std::shared_ptr<Services::AppOpenAd> ad, std::optional<Services::LoadAdError> error) {
            // The answer can come after this object has been destroyed, so the Ref is resolved
            // again here and the result dropped if it is gone.
            AppOpenAdManager* me = self.Get();
            if (!me) return;
            // A failed load leaves _appOpenAd empty and schedules no retry.
            if (error || !ad) {
                Engine::Log::Info("app open ad failed to load an ad with error : " +
                                  (error ? error->message : std::string("no ad")));
                return;
            }
            Engine::Log::Info(" AOA: App open ad loaded with response : " + ad->GetResponseInfo().description);
            // With EXPIRY_SECONDS at 14400, an ad loaded 20 s after start-up is valid until 14420
            // s. Expiry and ad are both set before the check below, since IsAdAvailable reads
            // them.
            me->_expireTime = Engine::Time::realtimeSinceStartup() + EXPIRY_SECONDS;
            me->_appOpenAd = ad;
            me->RegisterEventHandlers(*ad);
            // _isForeground is false until a Foreground event arrives, and _isDisplayed stays true
            // once an ad has opened, so later loads are kept without being shown from here.
            if (me->_isForeground && !me->_isDisplayed && me->IsAdAvailable()) me->ShowAppOpenAd();
        });
}

void AppOpenAdManager::ShowAppOpenAd() {
    Engine::PreferenceStore& prefs = HX_Data::Prefs();
    // A missing flag reads as 1, a new user. FirebaseManager::CheckAdMobRemoteConfig makes the
    // same test and clears the flag, so after the launch decision this block is skipped.
    if (prefs.GetInt(HX_Config::IS_NEW_USER, 1) == 1) {
        prefs.SetInt(HX_Config::IS_NEW_USER, 0);
        if (!HX_Data::GetBoolData(HX_Config::SHOW_OPEN_ADS_FIRST_OPEN)) return;
    }
    if (!HX_Data::GetBoolData(HX_Config::SHOW_OPEN_ADS)) return;
    // Two cases end here. Within the valid time the ad merely cannot be shown, and nothing more is
    // done; past it, or before a first load, a new load starts, whose callback may call this
    // method again.
    if (!(IsAdAvailable() && IsAdTimeValid())) {
        if (IsAdTimeValid()) {
            Engine::Log::Info("!===> AOA: App open ad is not ready yet.");
        } else {
            LoadAppOpenAd();
        }
        return;
    }
    Engine::Log::Info(" AOA: Showing app open ad.");
    // An ad that arrives after the loading screen has gone is not shown over the game; it stays
    // loaded.
    if (!HalcyraSDK::SDKHost::IsLoading()) {
        Engine::Log::Info(" AOA: Loading done, cancel AOA");
        return;
    }
    // Set before Show, so that a close or failure event raised during the call can clear it and is
    // not overwritten afterwards.
    _onScreen = true;
    Swallow::Run("AppOpenAdManager: showing the app-open ad", [this] { _appOpenAd->Show(); });
}

void AppOpenAdManager::RegisterEventHandlers(Services::AppOpenAd& ad) {
    Engine::Ref<AppOpenAdManager> self = this;
    ad.onAdPaid.Add([self](const Services::AdValue& value) {
        AppOpenAdManager* me = self.Get();
        if (!me) return;
        me->LogAdImpressionVer4(value);
        Engine::Log::Info(HX_Utils::Format("!===> AOA: App open ad paid {0} {1}.",
                                           {std::to_string(value.valueMicros), value.currencyCode}));
    });
    ad.onAdImpressionRecorded.Add([] { Engine::Log::Info(" AOA: App open ad recorded an impression."); });
    ad.onAdClicked.Add([] { Engine::Log::Info(" AOA: App open ad was clicked."); });
    ad.onAdFullScreenContentOpened.Add([self] {
        Engine::Log::Info(" AOA: App open ad full screen content opened.");
        if (AppOpenAdManager* me = self.Get()) me->_isDisplayed = true;
    });
    ad.onAdFullScreenContentClosed.Add([self] {
        Engine::Log::Info(" AOA: App open ad full screen content closed.");
        // Cleared before the loading screen is released, so code that asks onScreen() during that
        // call already sees the ad as gone.
        if (AppOpenAdManager* me = self.Get()) me->_onScreen = false;
        HalcyraSDK::SDKHost::HideLoadingImmediately(false);
        HalcyraSDK::MediationManager::IsSkipResumeAds = true;
    });
    ad.onAdFullScreenContentFailed.Add([self](const std::string& error) {
        Engine::Log::Warning("!===> AOA: App open ad failed to open full screen content with error : " + error);
        if (AppOpenAdManager* me = self.Get()) {
            // Clearing this stops the loading screen from waiting for a closing event that will
            // not come.
            me->_onScreen = false;
            me->LoadAppOpenAd();
        }
    });
}

void AppOpenAdManager::LogAdImpressionVer4(const Services::AdValue& adValue) {
    if (!_appOpenAd) return;
    try {
        // The amount arrives in millionths of the currency unit: 12500 micros become 0.0125.
        const double value = static_cast<double>(adValue.valueMicros) / 1'000'000.0;
        const Services::ResponseInfo response = _appOpenAd->GetResponseInfo();
        // Without a loaded adapter there is no ad source to name, so neither service is told.
        if (!response.hasLoadedAdapter) return;
        const std::string& sourceId = response.loadedAdapter.adSourceId;
        const std::string& sourceName = response.loadedAdapter.adSourceName;
        Engine::Log::Info(" AOA: Impression Data Value {value.GetType()} {value}");
        const Services::EventParams parameters = {
            {"ad_platform", std::string("Admob")},  {"ad_source", sourceName}, {"ad_unit_name", sourceId},
            {"ad_format", std::string("Open Ads")}, {"value", value},          {"currency", adValue.currencyCode},
        };
        // Only the analytics event waits for Firebase; the attribution report below goes out at
        // once either way.
        if (HalcyraSDK::FirebaseManager::IsReady) {
            Engine::Log::Info(" AOA: Firebase ready! SendAOA impression");
            Services::AnalyticsService::LogEvent("ad_impression", parameters);
        } else {
            StartTask(ResendImpression(parameters, 2));
        }
        const std::map<std::string, std::string> extra = {
            {"ad_platform", "Admob"},  {"ad_source", sourceName},          {"ad_unit_name", sourceId},
            {"ad_format", "Open Ads"}, {"value", HX_Utils::Number(value)}, {"currency", adValue.currencyCode},
        };
        Services::AttributionService::LogAdRevenue(sourceName,
                                                   Services::AttributionService::MediationNetwork::GoogleAdMob, value,
                                                   adValue.currencyCode, extra);
        Engine::Log::Info(HX_Utils::Format(" AOA: Log adRevenue - adSourceName {0} - value {1} - currencyCode {2}",
                                           {sourceName, HX_Utils::Number(value), adValue.currencyCode}));
    } catch (...) {
        Engine::Log::Warning("AOA load adrevenue error");
    }
}

// Takes the parameters by value because the task outlives the caller's locals. The wait doubles
// after each unsuccessful check: from a delay of 2, the checks come about 2, 6 and 14 s after the
// start, and so on until Firebase is ready.
Engine::Task AppOpenAdManager::ResendImpression(Services::EventParams parameters, float delay) {
    for (;;) {
        Engine::Log::Info(" AOA: Firebase Not ready! resend AOA impression after {delay} seconds");
        co_await Engine::Wait::Seconds(delay);
        if (HalcyraSDK::FirebaseManager::IsReady) {
            Engine::Log::Info(" AOA: Firebase ready! SendAOA impression");
            Services::AnalyticsService::LogEvent("ad_impression", parameters);
            co_return;
        }
        delay *= 2;
    }
}
