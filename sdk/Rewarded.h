#pragma once
#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace HalcyraSDK {

// The rewarded format of the mediation, on the MediationManager object. Every request hears exactly
// one answer: true when the reward was earned, false otherwise (no advertisement, failed to show,
// closed without a reward, mediation not initialised). The reward notice may come shortly after the
// closing one, so a closed advertisement waits REWARD_GRACE_SECONDS of real time for it before the
// request hears false; a reward notice later than that finds the request answered and is ignored.
// A request made before the mediation is initialised (before consent, or for a whole launch without
// consent) shows the no-advertisement notice and hears false at once.
class Rewarded : public Engine::Behaviour {
public:
    // Real time: the player may close an advertisement while a station holds the game at time
    // scale 0, and the requester's buttons stay disabled until it hears its answer.
    static constexpr float REWARD_GRACE_SECONDS = 0.5f;

    void InitializeRewardedAds();
    void ShowRewarded(std::function<void(bool)> callBack);
    bool isInit() const { return _isInit; }
    bool requestPending() const { return static_cast<bool>(_callBack); }

protected:
    void OnDestroy() override;

private:
    // Answers the pending request, if there is one, and forgets it.
    void CallBack(bool result);
    Engine::Task AnswerAfterGrace();

    int _retryAttempt = 0;
    std::function<void(bool)> _callBack;
    bool _isInit = false;
    Engine::TaskHandle graceTask;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace HalcyraSDK
