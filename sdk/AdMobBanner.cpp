/*
 * Loads a collapsible banner, limits how often a new one is requested, and reports what each paid
 * impression earned. The flag canShow is the gate: SetLoad opens it, ReloadBanner does nothing
 * while it is closed, and each LoadAd closes it again for a configured time. One banner view is
 * created on the first load and reused by later ones, with its listeners attached once. A paid
 * event goes to LogAdImpression, which sends the revenue to analytics and to attribution; the
 * analytics event waits in a task while Firebase is not ready.
 */
#include "sdk/AdMobBanner.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "engine/base/Random.h"
#include "engine/task/Wait.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Data.h"
#include "sdk/HX_Utils.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/BannerView.h"
#include "sdk/services/SdkSettings.h"
#include "shared/util/Swallow.h"

namespace HalcyraSDK {

using Services::AdValue;
using Services::BannerView;

// Defined here because the header only forward-declares BannerView, and the unique_ptr needs the
// complete type to delete it.
AdMobBanner::AdMobBanner() = default;
AdMobBanner::~AdMobBanner() = default;

void AdMobBanner::Awake() {
    const Services::SdkSettings& s = Services::SdkSettings::Current();
    ANDROID_AD_UNIT_ID = s.ids.bannerAdUnitId;
    IOS_AD_UNIT_ID = s.ids.bannerAdUnitIdIos;
    IsDebug = s.debug.bannerIsDebug;
    // The gate starts closed, so reload calls made before SetLoad have no effect.
    canShow = false;
}

void AdMobBanner::OnDestroy() {
    _bannerView.reset();
    HX_Singleton<AdMobBanner>::OnDestroy();
}

void AdMobBanner::SetLoad() { canShow = true; }

void AdMobBanner::ReloadBanner() {
    if (!canShow) return;
    Swallow::Run("AdMobBanner: reloading the banner", [this] { LoadAd(); });
}

void AdMobBanner::CreateBannerView() {
    HX_Utils::Log("Creating banner view");
    // Only one view exists at a time; the old one is hidden and destroyed before its replacement
    // is built.
    if (_bannerView) DestroyBannerView();
    // The id is fixed when the view is created. Changing IsDebug later has no effect until the
    // view has been destroyed and created again.
    _adUnitId = IsDebug ? Services::SdkSettings::Current().ids.bannerTestAdUnitId : ANDROID_AD_UNIT_ID;
    _bannerView = std::make_unique<BannerView>(_adUnitId, BannerView::Position::Bottom);
    // Attached before any request is made, so the result of the first load is already heard.
    ListenToAdEvents();
}

void AdMobBanner::DestroyBannerView() {
    if (!_bannerView) return;
    _bannerView->Hide();
    HX_Utils::Log("Destroying banner view.");
    _bannerView->Destroy();
    // With the pointer empty, the next LoadAd builds a new view.
    _bannerView.reset();
}

std::string AdMobBanner::NewRequestId() {
    // A version-4 GUID in its usual text form, from the game's one generator.
    auto& gen = Engine::Random::Generator();
    unsigned char b[16];
    for (auto& byte : b) byte = static_cast<unsigned char>(gen() & 0xFF);
    // The high half of byte 6 becomes 4, the version: 0xA7 turns into 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become 10, the variant: 0x7C turns into 0xBC.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Room for 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

void AdMobBanner::LoadAd() {
    if (!_bannerView) CreateBannerView();
    Services::AdRequest request;
    request.extras["collapsible"] = "bottom";
    // A new id for every request, including those that reuse the view.
    request.extras["collapsible_request_id"] = NewRequestId();
    HX_Utils::Log("Loading banner ad.");
    Swallow::Run("AdMobBanner: loading the banner", [this, &request] { _bannerView->LoadAd(request); });
    // An earlier throttle still waiting would open the gate too soon. With a 30 second interval
    // and loads at 0 and 20 seconds, the first would reopen it at 30 instead of 50.
    StopTask(reloadTask);
    reloadTask = StartTask(ReloadThrottle());
}

Engine::Task AdMobBanner::ReloadThrottle() {
    canShow = false;
    co_await Engine::Wait::RealSeconds(
        static_cast<float>(HX_Data::GetIntData(HX_Config::COLLAPSIBLE_BANNER_RELOAD_TIME)));
    canShow = true;
}

// Needs an existing view, and adds a full set of handlers each time it runs, so it belongs to the
// creation of a view and not to each load. Handlers that use this object hold a Ref and check it,
// since an event may come after the object is gone.
void AdMobBanner::ListenToAdEvents() {
    BannerView& view = *_bannerView;
    Engine::Ref<AdMobBanner> self = this;
    view.onBannerAdLoaded.Add([self] {
        AdMobBanner* me = self.Get();
        if (!me || !me->_bannerView) return;
        HX_Utils::Log("Banner view loaded an ad with response : " + me->_bannerView->GetResponseInfo().description);
    });
    // A failure is only logged and leaves canShow alone, so the next attempt waits out the same
    // interval as after a success.
    view.onBannerAdLoadFailed.Add([](const Services::LoadAdError& error) {
        HX_Utils::Log("Banner view failed to load an ad with error : " + error.message, Engine::LogLevel::Error);
    });
    view.onAdPaid.Add([self](const AdValue& value) {
        AdMobBanner* me = self.Get();
        if (!me) return;
        me->LogAdImpression(value);
        HX_Utils::Log(
            HX_Utils::Format("Banner view paid {0} {1}.", {std::to_string(value.valueMicros), value.currencyCode}));
    });
    view.onAdImpressionRecorded.Add([] { HX_Utils::Log("Banner view recorded an impression."); });
    view.onAdClicked.Add([] { HX_Utils::Log("Banner view was clicked."); });
    view.onAdFullScreenContentOpened.Add(
        [] { HX_Utils::Log("________Collap Banner: Banner view full screen content opened."); });
    view.onAdFullScreenContentClosed.Add(
        [] { HX_Utils::Log("________Collap Banner: Banner view full screen content closed."); });
}

void AdMobBanner::LogAdImpression(const AdValue& adValue) {
    // The amount arrives in millionths of the currency unit: 2500 becomes 0.0025.
    const double value = static_cast<double>(adValue.valueMicros) / 1'000'000.0;
    try {
        // Both throws lead to the catch below, so without a view or a loaded adapter nothing is
        // reported and the ad callback sees no exception.
        if (!_bannerView) throw std::runtime_error("no banner view");
        // Kept in a local because sourceId and sourceName refer into it.
        const Services::ResponseInfo response = _bannerView->GetResponseInfo();
        if (!response.hasLoadedAdapter) throw std::runtime_error("no loaded adapter");
        const std::string& sourceId = response.loadedAdapter.adSourceId;
        const std::string& sourceName = response.loadedAdapter.adSourceName;
        Engine::Log::Info("collapsible_banner: Impression Data Value {value.GetType()} {value}");
        const Services::EventParams parameters = {
            {"ad_platform", std::string("Admob")},
            {"ad_source", sourceName},
            {"ad_unit_name", sourceId},
            {"ad_format", std::string("collapsible_banner")},
            {"value", value},
            {"currency", adValue.currencyCode},
        };
        if (FirebaseManager::IsReady) {
            Engine::Log::Info("collapsible_banner: Firebase ready! Send collapsible_banner impression");
            Services::AnalyticsService::LogEvent("ad_impression", parameters);
        } else {
            StartTask(SendFirebaseImpression(parameters, 2));
        }
        // Attribution takes its extra values as text, so the number is formatted here, while
        // analytics above receives it as a double.
        const std::map<std::string, std::string> extra = {
            {"ad_platform", "Admob"},           {"ad_source", sourceName},
            {"ad_unit_name", sourceId},         {"ad_format", "collapsible_banner"},
            {"value", HX_Utils::Number(value)}, {"currency", adValue.currencyCode},
        };
        Services::AttributionService::LogAdRevenue(sourceName,
                                                   Services::AttributionService::MediationNetwork::GoogleAdMob, value,
                                                   adValue.currencyCode, extra);
        Engine::Log::Info(
            HX_Utils::Format("collapsible_banner: Log adRevenue - adSourceName {0} - value {1} - currencyCode {2}",
                             {sourceName, HX_Utils::Number(value), adValue.currencyCode}));
    } catch (...) {
        Engine::Log::Info("log ad impression collapsible_banner error");
    }
}

// Takes the parameters by value because the task outlives the caller's local copy. The delay
// doubles after each failed check: starting from 2, it looks again 2, 6 and 14 seconds after the
// start, and goes on without a limit until Firebase is ready.
Engine::Task AdMobBanner::SendFirebaseImpression(Services::EventParams parameters, float delay) {
    for (;;) {
        Engine::Log::Info(
            "collapsible_banner: Firebase Not ready! resend collapsible_banner impression after {delay} seconds");
        co_await Engine::Wait::Seconds(delay);
        if (FirebaseManager::IsReady) {
            Engine::Log::Info("collapsible_banner: Firebase ready! Send collapsible_banner impression");
            Services::AnalyticsService::LogEvent("ad_impression", parameters);
            co_return;
        }
        delay *= 2;
    }
}

}  // namespace HalcyraSDK
