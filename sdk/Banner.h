#pragma once
#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace HalcyraSDK {

// The mediation's bottom banner (used when the collapsible banner is off), on the MediationManager
// object. Loaded once after the loading screen; a failed load is retried after 2, 4, ... 64 s of
// game time, for ever.
class Banner : public Engine::Behaviour {
public:
    void InitializeBannerAds();
    void LoadBanner();
    void ShowBanner(bool isEnable);
    bool isInit() const { return _isInit; }
    int retryAttempt() const { return _retryAttempt; }

protected:
    void OnDestroy() override;

private:
    Engine::Task ReloadBanner(float delay);

    bool _isInit = false;
    int _retryAttempt = 0;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace HalcyraSDK
