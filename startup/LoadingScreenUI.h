#pragma once
#include <functional>

#include "core/ui/LoadingScreenBase.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace Engine {
class CanvasGroup;
}

namespace CoreUI {

// The full-screen cover of start-up. It stays until the SDK layer has finished its start-up and asks
// it to go (HideImmediately), never longer than MAX_SHOW_TIME of real time, and, when the request
// asks for it, at least MIN_SHOW_TIME of game time. When it goes it routes the player: into the
// tutorial customer for a newcomer, to the home screen otherwise.
class LoadingScreenUI : public LoadingScreenBase {
public:
    static constexpr float FADE_SECONDS = 0.75f;
    static constexpr int BANNER_RELOAD_FRAMES = 3;
    static constexpr int TUTORIAL_GAMEPLAY_STEPS = 3;

    float MIN_SHOW_TIME = 2.5f;
    float MAX_SHOW_TIME = 10.0f;
    Engine::CanvasGroup* group = nullptr;
    // Game time the screen has been up, counted in fixed steps while its object is active.
    float showTime = 0;
    Engine::TaskHandle hideCorou;
    // True while something the start-up put on screen (the app-open advertisement) covers this one:
    // the minimum-time hide waits for it, since its closing releases the screen at once. Unset: never.
    static inline std::function<bool()> coveredBy;

    // Raises the screen from any state: opaque, showTime 0, loading, the maximum-time hide armed.
    void Show() override;
    // Asks the screen to go; it does nothing while the screen object is inactive or once the hide
    // has begun. Any earlier pending hide is dropped first, so one hide path at most is ever waiting.
    void HideImmediately(bool waitMinTime) override;
    // Ends loading now, fades out and routes the player; once per Show.
    void Hide();

    Engine::Task HideAfterMaxTime();
    Engine::Task HideWhenMinTimeReached();

protected:
    void FixedUpdate() override;

private:
    void RoutePlayer();
    static bool Covered();

    // From the start of the fade until the next Show.
    bool hiding = false;
};

}  // namespace CoreUI
