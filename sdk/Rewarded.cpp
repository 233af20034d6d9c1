#include "sdk/Rewarded.h"

#include "engine/task/Wait.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Utils.h"
#include "sdk/MediationManager.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKManager.h"
#include "sdk/services/MediationService.h"

namespace HalcyraSDK {

using Services::AdError;
using Services::AdInfo;
using Services::MediationService;

namespace {
constexpr const char* PREFIX = HX_Utils::MEDIATION_LOG_PREFIX;
}

void Rewarded::InitializeRewardedAds() {
    if (_isInit) return;
    Services::MediationEvents& e = MediationService::Events();
    Engine::Ref<Rewarded> self = this;

    unsubscribe.push_back(e.rewardedOpened.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdOpenedEvent adInfo: " + info.adNetwork);
        SDKManager::PushAFEvent(HX_Config::AF_REWARD_DISPLAYED);
    }));

    unsubscribe.push_back(e.rewardedClosed.Subscribe([self](const AdInfo& info) {
        Rewarded* me = self.Get();
        if (!me) return;
        // The reward notice may still be on its way: wait for it before answering false.
        if (me->_callBack && me->graceTask.IsNone()) me->graceTask = me->StartTask(me->AnswerAfterGrace());
        MediationManager::ToggleIsShowingAds(false);
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdClosedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.rewardedAvailable.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdAvailable adInfo: " + info.adNetwork);
        SDKManager::PushAFEvent(HX_Config::AF_REWARD_API_CALLED);
    }));

    unsubscribe.push_back(e.rewardedUnavailable.Subscribe(
        [] { Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdUnavailable"); }));

    unsubscribe.push_back(e.rewardedShowFailed.Subscribe([self](const AdError& error, const AdInfo& info) {
        Rewarded* me = self.Get();
        if (!me) return;
        me->CallBack(false);
        MediationManager::ToggleIsShowingAds(false);
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdShowFailedEvent adError: " + error.description +
                          " adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.rewardedRewarded.Subscribe([self](const AdInfo& info) {
        Rewarded* me = self.Get();
        if (!me) return;
        HX_Utils::Log("On Reward Received");
        me->CallBack(true);
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdRewardedEvent adInfo: " + info.adNetwork);
    }));

    unsubscribe.push_back(e.rewardedClicked.Subscribe([](const AdInfo& info) {
        Engine::Log::Info(std::string(PREFIX) + "RewardedVideoOnAdClickedEvent adInfo: " + info.adNetwork);
    }));

    HX_Utils::Log("Initialize RewardedAds");
    _isInit = true;
}

void Rewarded::ShowRewarded(std::function<void(bool)> callBack) {
    if (!_isInit) {
        // No mediation in this launch (yet): the requester must still hear one answer, or its
        // buttons would wait for ever.
        HX_Utils::Log("Rewarded Ad not ready");
        SDKHost::ShowNoAdsAvailable();
        if (callBack) callBack(false);
        return;
    }
    // An earlier request still waiting for a late reward has had its chance: its advertisement has
    // closed, and a reward notice from now on belongs to the new one.
    CallBack(false);
    _callBack = std::move(callBack);
    SDKManager::PushAFEvent(HX_Config::AF_REWARD_ELIGIBLE);
    if (MediationService::IsRewardedVideoAvailable()) {
        MediationManager::ToggleIsShowingAds(true);
        MediationService::ShowRewardedVideo();
    } else {
        HX_Utils::Log("Rewarded Ad not ready");
        SDKHost::ShowNoAdsAvailable();
        CallBack(false);
    }
}

void Rewarded::CallBack(bool result) {
    if (!graceTask.IsNone()) {
        StopTask(graceTask);
        graceTask = {};
    }
    if (!_callBack) return;
    // Forgotten before it runs: the requester may ask for the next advertisement from inside it.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    callBack(result);
}

Engine::Task Rewarded::AnswerAfterGrace() {
    co_await Engine::Wait::RealSeconds(REWARD_GRACE_SECONDS);
    graceTask = {};
    CallBack(false);
}

void Rewarded::OnDestroy() {
    for (auto& u : unsubscribe) u();
    unsubscribe.clear();
}

}  // namespace HalcyraSDK
