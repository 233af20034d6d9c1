/*
 * Connects the mediation service's banner events to loading, retrying and showing the banner.
 * InitializeBannerAds subscribes to the events and then loads the first banner. After that a
 * failed load schedules the next one through ReloadBanner, and a successful load resets the count
 * that sets the waiting time.
 */
#include "sdk/Banner.h"

#include <algorithm>
#include <cmath>

#include "engine/task/Wait.h"
#include "sdk/HX_Utils.h"
#include "sdk/MediationManager.h"
#include "sdk/services/MediationService.h"

namespace HalcyraSDK {

using Services::AdError;
using Services::AdInfo;
using Services::MediationService;

namespace {
constexpr const char* PREFIX = HX_Utils::MEDIATION_LOG_PREFIX;
}

void Banner::InitializeBannerAds() {
    // A second call would subscribe the handlers twice, so each failure would start two retries.
    if (_isInit) return;
    Services::MediationEvents& e = MediationService::Events();
    Engine::Ref<Banner> self = this;

    unsubscribe.push_back(e.bannerLoaded.Subscribe([self](const AdInfo& info) {
        if (Banner* me = self.Get()) me->_retryAttempt = 0;
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdLoadedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.bannerLoadFailed.Subscribe([self](const AdError& error) {
        Banner* me = self.Get();
        if (!me) return;
        me->_retryAttempt += 1;
        // The third failure in a row waits 2^3 = 8 s; from the sixth on the exponent stays at 6,
        // while _retryAttempt goes on counting.
        me->StartTask(me->ReloadBanner(std::pow(2.0f, static_cast<float>(std::min(6, me->_retryAttempt)))));
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdLoadFailedEvent adError: " + error.description);
    }));

    // Coming back from the advertiser's page is no return to the game worth an interstitial.
    unsubscribe.push_back(e.bannerClicked.Subscribe([](const AdInfo& info) {
        MediationManager::IsSkipResumeAds = true;
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdClickedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.bannerLeftApplication.Subscribe([](const AdInfo& info) {
        MediationManager::IsSkipResumeAds = true;
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdLeftApplicationEvent " + info.adNetwork);
    }));

    unsubscribe.push_back(e.bannerScreenPresented.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdScreenPresentedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.bannerScreenDismissed.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "BannerOnAdScreenDismissedEvent adInfo: " + info.adNetwork);
    }));

    HX_Utils::Log("Initialize BannerAds");
    _isInit = true;
    // Loading comes last so that the handlers are there to catch its outcome.
    LoadBanner();
}

void Banner::LoadBanner() {
    // The position comes from the MediationManager on the same object; without one the banner goes
    // to the bottom.
    const MediationManager* manager = GetComponent<MediationManager>();
    MediationService::LoadBanner(manager ? manager->_bannerPosition : Services::BannerPosition::BOTTOM);
}

Engine::Task Banner::ReloadBanner(float delay) {
    co_await Engine::Wait::Seconds(delay);
    LoadBanner();
}

void Banner::ShowBanner(bool isEnable) {
    // A call before initialization is dropped, not remembered for later.
    if (!_isInit) return;
    if (isEnable) {
        MediationService::DisplayBanner();
    } else {
        MediationService::HideBanner();
    }
}

void Banner::OnDestroy() {
    // Each entry undoes one subscription made in InitializeBannerAds.
    for (auto& u : unsubscribe) u();
    unsubscribe.clear();
}

}  // namespace HalcyraSDK
