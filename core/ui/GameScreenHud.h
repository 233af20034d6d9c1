#pragma once
#include <functional>
#include <string>

namespace CoreUI {

// The gameplay screen's operations the stations, their popups and the sequencer call: steps,
// progress bar, praise banner, request bubbles, powder jars, pointing hands and hints. The screen is
// built above all of them (screens/hud) and implements this; they find it through Current() and
// skip the call while no gameplay screen is up.
class GameScreenHud {
public:
    using CallBack = std::function<void()>;

    virtual ~GameScreenHud() = default;

    virtual void NextStep() = 0;
    virtual void OnStepComplete() = 0;

    virtual void InitProgressBar() = 0;
    virtual void SetProgress(float value, bool isSliding, CallBack action = {}) = 0;
    // Fills the bar to `targetValue` over `duration` s of game time (from empty when `isReset`).
    virtual void AutoSliding(float duration, CallBack action, bool isReset, float targetValue) = 0;
    virtual void HideProgressBar() = 0;

    virtual void ShowCongratsUI() = 0;
    virtual void HideCongratsUI() = 0;

    virtual void ShowStencilRequest(int id) = 0;
    virtual void ShowAccessoryRequest(int id) = 0;
    virtual void ShowMarbleRequest(int id) = 0;
    virtual void HideRequestBubble() = 0;

    virtual void ShowPowderUI(const std::string& path) = 0;
    virtual void ShowPowderPolishUI(const std::string& path) = 0;
    virtual void HidePowderPolishUI() = 0;

    virtual void ShowSwipeGuideStencil() = 0;
    virtual void ShowSwipeGuideRemoveStencil() = 0;
    virtual void ShowSwipeGuideAccessory() = 0;
    virtual void HideSwipeGuideUI() = 0;

    virtual void ShowInfinityDrag() = 0;
    virtual void HideInfinityDrag() = 0;
    virtual void ShowDoItAgain() = 0;
    virtual void HideDoItAgain() = 0;

    // The gameplay screen that is up now (UIManager's gameScrUI), or null.
    static GameScreenHud* Current();
};

}  // namespace CoreUI
