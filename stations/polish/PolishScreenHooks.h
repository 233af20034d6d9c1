#pragma once
#include <functional>

namespace GamePlay {

// The gameplay screen's operations the polish station and the popup call (progress bar, steps,
// praise banner, powder jar, drag hint, request bubble). The screen is built above the stations, so
// it installs these when it binds itself; each call is skipped while the screen is not present or
// the hook is not installed, which is what the station does without a gameplay screen.
struct PolishScreenHooks {
    std::function<void()> initProgressBar;
    std::function<void(float value, bool isSliding)> setProgress;
    std::function<void()> hideProgressBar;
    std::function<void()> onStepComplete;
    std::function<void()> showCongratsUI;
    std::function<void()> hidePowderUI;
    std::function<void()> hideInfinityDrag;
    std::function<void()> checkAndShowRequestBubble;
    std::function<void()> hideRequestBubble;

    static void Install(PolishScreenHooks hooks);
    static const PolishScreenHooks& Current();

    // Whether the gameplay screen is up now.
    static bool ScreenPresent();
    // Runs a hook when the screen is present and the hook installed.
    static void Run(const std::function<void()>& hook);
};

}  // namespace GamePlay
