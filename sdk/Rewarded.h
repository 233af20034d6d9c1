#pragma once
#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"

namespace HalcyraSDK {

// The rewarded format of the mediation, on the MediationManager object. The call-back of a request
// hears false when no reward was earned (no advertisement, failed, closed early) and true once when
// the reward arrives; a reward that comes after the closing notification still reaches it (false,
// then true), and no request hears true twice. A request made before the mediation is initialised
// (before consent, or for a whole launch without consent) shows the no-advertisement notice and
// hears false, once.
class Rewarded : public Engine::Behaviour {
public:
    void InitializeRewardedAds();
    void ShowRewarded(std::function<void(bool)> callBack);
    bool isInit() const { return _isInit; }

protected:
    void OnDestroy() override;

private:
    void CallBack(bool result);

    int _retryAttempt = 0;
    std::function<void(bool)> _callBack;
    bool _isInit = false;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace HalcyraSDK
