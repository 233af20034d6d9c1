/*
 * Connects the advertisement formats to the mediation service and reports what each impression
 * earned. Awake gathers the three format components and listens for focus changes, Start
 * subscribes to the service events, and InitializeMediation then starts the service and the
 * interstitial and rewarded formats; the banner is started separately by LoadISBanner. Focus
 * changes drive a small state machine that decides whether a return to the game may show an
 * interstitial. Impressions go to attribution at once, but to analytics only when that is ready;
 * until then they are held here and sent on its ready event.
 */
#include "sdk/MediationManager.h"

#include "engine/object/World.h"
#include "engine/platform/AppEvents.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "sdk/Banner.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Data.h"
#include "sdk/HX_Utils.h"
#include "sdk/Interstitials.h"
#include "sdk/Rewarded.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/MediationService.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK {

using Services::MediationService;

namespace {
// How long the game must keep running after losing focus before it counts as an overlay (the
// system's screenshot preview) rather than a trip to the background.
constexpr float SCREENSHOT_SECONDS = 0.5f;
// The skip flag and the remote setting are read after this wait, so code that runs just after the
// return can still set IsSkipResumeAds in time.
constexpr float RESUME_DELAY_SECONDS = 0.5f;
}  // namespace

void MediationManager::Awake() {
    // The three formats live on this object; a manager made on demand gets them too.
    _interAd =
        GetComponent<Interstitials>() ? GetComponent<Interstitials>() : gameObject()->AddComponent<Interstitials>();
    // A component already on the object is reused, so one placed there beforehand is not doubled.
    _rewardAd = GetComponent<Rewarded>() ? GetComponent<Rewarded>() : gameObject()->AddComponent<Rewarded>();
    _bannerAd = GetComponent<Banner>() ? GetComponent<Banner>() : gameObject()->AddComponent<Banner>();
    APP_KEY = Services::SdkSettings::Current().ids.mediationAppKey;
    _bannerPosition = Services::BannerPosition::BOTTOM;
    Engine::World::Get().DontDestroyOnLoad(gameObject());

    Engine::Ref<MediationManager> self = this;
    const int focus = Engine::AppEvents::AddFocusListener([self](bool hasFocus) {
        if (MediationManager* me = self.Get()) me->OnApplicationFocus(hasFocus);
    });
    // The focus listener is removed by number while the other sources hand back a function, so it
    // is wrapped to let OnDestroy undo them all in one loop.
    unsubscribe.push_back([focus] { Engine::AppEvents::RemoveListener(focus); });
}

void MediationManager::Start() {
    Engine::Ref<MediationManager> self = this;
    unsubscribe.push_back(FirebaseManager::onFirebaseInitSuccess.Subscribe([self] {
        if (MediationManager* me = self.Get()) me->OnFirebaseInitSuccess();
    }));
    unsubscribe.push_back(
        MediationService::Events().impressionDataReady.Subscribe([self](const Services::ImpressionData& data) {
            if (MediationManager* me = self.Get()) me->ImpressionDataReadyEvent(data);
        }));
    unsubscribe.push_back(
        MediationService::Events().initCompleted.Subscribe([] { HX_Utils::Log("Init Mediation Completed"); }));
}

void MediationManager::OnDestroy() {
    for (auto& u : unsubscribe) u();
    unsubscribe.clear();
    // This override replaces the singleton's own clean-up, so the base version has to be called
    // explicitly.
    HX_Singleton<MediationManager>::OnDestroy();
}

Interstitials* MediationManager::interstitials() const { return _interAd.Get(); }
Rewarded* MediationManager::rewarded() const { return _rewardAd.Get(); }
Banner* MediationManager::banner() const { return _bannerAd.Get(); }

// These values belong to the class and outlive any one manager. Clearing onAdsStateChange drops
// its listeners, so they must subscribe again; the instance's held impressions and focus state are
// not touched.
void MediationManager::ResetStatics() {
    onAdsStateChange.Clear();
    IsShowingAds = false;
    IsInitialize = false;
    IsSkipResumeAds = false;
}

void MediationManager::InitializeMediation() {
    HX_Utils::Log("Initialize Mediation");
    HX_Utils::Log("validateIntegration");
    MediationService::ValidateIntegration();
    // The consent and privacy values are handed over before Init, so the service has them when it
    // starts.
    SetMetaData();
    HX_Utils::Log("IronSource version: " + MediationService::PluginVersion());
    MediationService::Init(APP_KEY);
    MediationService::ShouldTrackNetworkState(true);
    // Comes after Init because InitializeInterstitialAds ends by requesting its first
    // advertisement.
    if (Interstitials* inter = _interAd.Get()) inter->InitializeInterstitialAds();
    if (Rewarded* reward = _rewardAd.Get()) reward->InitializeRewardedAds();
}

void MediationManager::SetMetaData() {
    MediationService::SetConsent(true);
    MediationService::SetMetaData("do_not_sell", "false");
    MediationService::SetMetaData("is_child_directed", "false");
}

void MediationManager::ShowInterstitials(bool isResume, std::function<void(bool)> callBack) {
    if (Interstitials* inter = _interAd.Get()) inter->ShowInterstitial(isResume, std::move(callBack));
}

void MediationManager::ShowRewarded(std::function<void(bool)> callBack) {
    if (Rewarded* reward = _rewardAd.Get()) {
        // The call-back is moved away only on this branch, so the other one can still answer false
        // when the rewarded component is gone.
        reward->ShowRewarded(std::move(callBack));
    } else if (callBack) {
        callBack(false);
    }
}

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    // Listeners hear changes only: setting the same value twice raises nothing. The flag is stored
    // before the event, so a listener that reads IsShowingAds sees the new value.
    if (IsShowingAds == isShowing) return;
    IsShowingAds = isShowing;
    onAdsStateChange.Raise(isShowing);
}

void MediationManager::LoadISBanner() {
    if (Banner* b = _bannerAd.Get()) b->InitializeBannerAds();
}

void MediationManager::ShowBanner(bool isEnable) {
    if (Banner* b = _bannerAd.Get()) b->ShowBanner(isEnable);
}

// ---- return to the app ----------------------------------------------------------------------

void MediationManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        MediationService::OnApplicationPause(true);
        countTimeCheckScreenShot = 0;
        stateCheckScreenShot = 1;
        return;
    }
    MediationService::OnApplicationPause(false);
    // Remembered before the reset below, since the state from the time without focus decides what
    // this return means.
    const int oldState = stateCheckScreenShot;
    stateCheckScreenShot = 0;
    countTimeCheckScreenShot = 0;
    // State 2 means the game kept running under an overlay, so the player never left. IsShowingAds
    // covers a return from an advertisement, which must not lead straight to another.
    if (oldState == 2 || IsShowingAds) return;
    StartTask(ReturnToAppCorou());
}

void MediationManager::Update() {
    // Unscaled time is counted, so a game paused through its time scale still passes the limit. If
    // frames add up to 0.6 seconds without focus, the state becomes 2 and the return shows
    // nothing; if the game is suspended after 0.1 seconds, it stays 1 and the return may show an
    // interstitial.
    if (stateCheckScreenShot != 1) return;
    // Frames only run while something lies over the game without sending it to the background.
    countTimeCheckScreenShot += Engine::Time::unscaledDeltaTime();
    if (countTimeCheckScreenShot >= SCREENSHOT_SECONDS) stateCheckScreenShot = 2;
}

Engine::Task MediationManager::ReturnToAppCorou() {
    co_await Engine::Wait::Seconds(RESUME_DELAY_SECONDS);
    // The resume request passes true and so ignores the interval between interstitials. With no
    // cached value or listed default the setting reads as false, and nothing is shown.
    if (!IsSkipResumeAds && HX_Data::GetBoolData(HX_Config::FIREBASE_RESUME_ADS)) ShowInterstitials(true, nullptr);
    // The skip is used up by one return, whether or not the setting was on. A return ignored by
    // OnApplicationFocus never gets here and leaves the flag set for a later one.
    IsSkipResumeAds = false;
}

// ---- impressions ----------------------------------------------------------------------------

void MediationManager::ImpressionDataReadyEvent(const Services::ImpressionData& impressionData) {
    const Services::EventParams parameters = {
        {"ad_platform", std::string("ironSource")},
        {"ad_source", impressionData.adNetwork},
        {"ad_unit_name", impressionData.instanceName},
        {"ad_format", impressionData.adUnit},
        {"value", impressionData.revenue},
        {"currency", std::string("USD")},
    };
    LogAdImpression(parameters);
    // Not held back by analytics readiness: revenue reaches the attribution service even while the
    // impression above is still waiting in the list.
    LogAdRevenue(impressionData.adNetwork, "IronSource", impressionData.revenue, "USD",
                 {{"ad_unit", impressionData.instanceId}});
}

void MediationManager::LogAdImpression(const Services::EventParams& parameters) {
    if (FirebaseManager::IsReady) {
        Services::AnalyticsService::LogEvent("ad_impression", parameters);
    } else {
        _listTempImpressionData.push_back(parameters);
    }
}

void MediationManager::LogAdRevenue(const std::string& adsNetwork, const std::string& networkType, double revenue,
                                    const std::string& currency, const std::map<std::string, std::string>& dictionary) {
    // The comparison is exact and everything else counts as GoogleAdMob. The "ironSource" spelling
    // used for ad_platform would not match here.
    const auto mediation = networkType == "IronSource" ? Services::AttributionService::MediationNetwork::IronSource
                                                       : Services::AttributionService::MediationNetwork::GoogleAdMob;
    Services::AttributionService::LogAdRevenue(adsNetwork, mediation, revenue, currency, dictionary);
    std::string map = "{";
    // The text starts as "{", so a length above 1 means an entry has already been added. Two
    // entries a=1 and b=2 give "{a: 1, b: 2}", in key order.
    for (const auto& [k, v] : dictionary) map += (map.size() > 1 ? ", " : "") + k + ": " + v;
    map += "}";
    HX_Utils::Log("==> Log ads revenue: NetworkName: " + adsNetwork + " - NetworkType: " + networkType +
                  " - Revenue: " + HX_Utils::Number(revenue) + " - Currency: " + currency + " - Dictionary: " + map);
}

void MediationManager::OnFirebaseInitSuccess() {
    // The list is taken over before sending, so each held impression is sent once, in order of
    // arrival, even if the event is raised again. They go directly to the analytics service, not
    // through LogAdImpression, and so cannot be put back into the list.
    auto held = std::move(_listTempImpressionData);
    _listTempImpressionData.clear();
    for (const Services::EventParams& p : held) Services::AnalyticsService::LogEvent("ad_impression", p);
}

}  // namespace HalcyraSDK
