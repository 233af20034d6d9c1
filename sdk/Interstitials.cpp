/*
 * Runs the interstitial cycle of load, show, answer and reload. Initialisation subscribes to the
 * mediation's events and requests the first load, and from then on the events drive the rest: a
 * failed load schedules a retry, a close requests the next load, and a close or a failed show
 * answers the requester. A show request passes the interval check first, then leaves its call-back
 * in _callBack for those handlers. Until initialisation the clock stands still and a show request
 * is dropped without an answer.
 */
#include "sdk/Interstitials.h"

#include <algorithm>
#include <cmath>

#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Data.h"
#include "sdk/HX_Utils.h"
#include "sdk/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/services/MediationService.h"
#include "shared/util/Swallow.h"

namespace HalcyraSDK {

using Services::AdError;
using Services::AdInfo;
using Services::MediationService;

namespace {
constexpr const char* PREFIX = HX_Utils::MEDIATION_LOG_PREFIX;
}

void Interstitials::InitializeInterstitialAds() {
    if (_isInit) return;
    Services::MediationEvents& e = MediationService::Events();
    // Handlers that touch this object look it up through the Ref on each event and leave when it
    // yields null, instead of trusting a bare pointer.
    Engine::Ref<Interstitials> self = this;
    auto alive = [self] { return self.Get(); };

    unsubscribe.push_back(e.interstitialReady.Subscribe([alive](const AdInfo& info) {
        Interstitials* me = alive();
        if (!me) return;
        me->_retryAttempt = 0;
        SDKManager::PushAFEvent(HX_Config::AF_INTER_API_CALLED);
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdReadyEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.interstitialLoadFailed.Subscribe([alive](const AdError& error) {
        Interstitials* me = alive();
        if (!me) return;
        me->_retryAttempt += 1;
        // The wait doubles with each failure in a row and stops growing at the sixth: 2 s, 4 s, 8
        // s, up to 2^6 = 64 s. A ready or closed interstitial sets the count back to 0, so the
        // next failure waits 2 s again.
        me->StartTask(me->RetryLoad(std::pow(2.0f, static_cast<float>(std::min(6, me->_retryAttempt)))));
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdLoadFailed adError: " + error.description);
    }));

    unsubscribe.push_back(e.interstitialOpened.Subscribe([alive](const AdInfo& info) {
        if (!alive()) return;
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdOpenedEvent adInfo: " + info.adNetwork);
        SDKManager::PushAFEvent(HX_Config::AF_INTER_DISPLAYED);
        HX_Data::CountAFInterDisplayed();
        HX_Utils::Log(
            HX_Utils::Format("ads inters displayed count {0}", {std::to_string(HX_Data::AFInterDisplayedTime())}));
    }));

    unsubscribe.push_back(e.interstitialShowFailed.Subscribe([alive](const AdError& error, const AdInfo& info) {
        Interstitials* me = alive();
        if (!me) return;
        me->CallBack(false);
        MediationManager::ToggleIsShowingAds(false);
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdShowFailedEvent adInfo: " + info.adNetwork +
                          " adError: " + error.description);
    }));

    unsubscribe.push_back(e.interstitialClosed.Subscribe([alive](const AdInfo& info) {
        Interstitials* me = alive();
        if (!me) return;
        me->_retryAttempt = 0;
        me->LoadInterstitial();
        me->CallBack(true);
        // Restarted at the close, so time that passed while the advertisement was up does not
        // count towards the next interval.
        me->_timeInter = 0;
        MediationManager::ToggleIsShowingAds(false);
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdClosedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.interstitialClicked.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdClickedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.interstitialShowSucceeded.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "InterstitialOnAdShowSucceededEvent adInfo: " + info.adNetwork);
    }));

    HX_Utils::Log("Initialize InterstitialAds");
    _isInit = true;
    LoadInterstitial();
}

void Interstitials::LoadInterstitial() { MediationService::LoadInterstitial(); }

void Interstitials::Update() {
    if (_isInit) _timeInter += Engine::Time::deltaTime();
}

void Interstitials::ShowInterstitial(bool isResume, std::function<void(bool)> callBack) {
    if (!_isInit) return;
    const int interval = HX_Data::GetIntData(HX_Config::FIREBASE_ADS_INTER_TIME);
    // With an interval of 30 and 12.5 s on the clock, the request stops here and logs 17.5 sec
    // left; at exactly 30 it goes through.
    if (_timeInter < static_cast<float>(interval) && !isResume) {
        HX_Utils::Log(HX_Utils::Format("Interstitial threshold not reacherd {0} sec left",
                                       {HX_Utils::Number(static_cast<float>(interval) - _timeInter)}));
        return;
    }
    SDKManager::PushAFEvent(HX_Config::AF_INTER_ELIGIBLE);
    // Stored before the ready check, because CallBack answers from this member whether the request
    // fails below or ends later in an event.
    _callBack = std::move(callBack);
    if (!MediationService::IsInterstitialReady()) {
        CallBack(false);
        HX_Utils::Log("Interstitial Ad not ready");
        return;
    }
    // Switched on before the show call: if a failure is reported from inside that call, its
    // handler switches the state off, and switching it on afterwards would undo that.
    MediationManager::ToggleIsShowingAds(true);
    Swallow::Run("Interstitials: showing the interstitial", [] { MediationService::ShowInterstitial(); });
}

void Interstitials::CallBack(bool result) {
    // Emptied before the call, since the requester may ask for another interstitial from inside it
    // and store a new call-back that a later clearing would wipe. A moved-from std::function has
    // an unspecified value, hence the explicit nullptr.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack(result);
}

Engine::Task Interstitials::RetryLoad(float delay) {
    co_await Engine::Wait::Seconds(delay);
    // Asks once; a further failure returns through the load-failed event, which starts the next
    // wait.
    LoadInterstitial();
}

void Interstitials::OnDestroy() {
    // The events belong to MediationService, not to this object, so its handlers have to be taken
    // off here.
    for (auto& u : unsubscribe) u();
    unsubscribe.clear();
}

}  // namespace HalcyraSDK
