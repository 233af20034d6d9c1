#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

// The consent step, the first link of the SDK's start-up chain. When it first runs it asks the
// consent service whether a form is needed, shows it while the game is paused (time scale 0), and
// only when advertising may be requested (or the consent check itself failed) starts the SDK: the
// mediation, then analytics with remote configuration. Declined: nothing of the SDK starts in this
// launch, and the loading screen leaves by its own 10 s limit.
class UMPManager : public Engine::Behaviour {
public:
    static UMPManager* Instance();

    void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);
    void Init();
    void PauseGame();
    void ResumeGame();

    bool _isDebug = false;
    std::vector<std::string> _testDeviceIds;

    // Whether the SDK start was handed over in this launch (tests, the debug overlay).
    bool sdkStarted() const { return started; }

protected:
    void Awake() override;
    void Start() override;

private:
    struct ConsentError {
        std::string message;
    };
    void OnConsentInfoUpdated(const std::optional<ConsentError>& error);
    void RunCallback();

    std::function<void()> _callback;
    std::function<void()> _pauseFunc;
    std::function<void()> _resumeFunc;
    bool started = false;

    static inline Engine::Ref<UMPManager> instanceRef;
};
