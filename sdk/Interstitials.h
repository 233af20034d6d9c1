#pragma once
#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace HalcyraSDK {

// The interstitial format of the mediation, on the MediationManager object. At most one
// interstitial per "ads_interval" seconds of game time, counted since the last one closed (or since
// initialisation); a return-to-app request skips the interval.
class Interstitials : public Engine::Behaviour {
public:
    void InitializeInterstitialAds();
    // The call-back (may be empty) hears true when the interstitial closed, false when none was
    // ready or it failed to show; a request stopped by the interval hears nothing.
    void ShowInterstitial(bool isResume, std::function<void(bool)> callBack);
    void LoadInterstitial();

    float timeInter() const { return _timeInter; }
    bool isInit() const { return _isInit; }
    int retryAttempt() const { return _retryAttempt; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CallBack(bool result);
    Engine::Task RetryLoad(float delay);

    int _retryAttempt = 0;
    float _timeInter = 0;
    std::function<void(bool)> _callBack;
    bool _isInit = false;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace HalcyraSDK
