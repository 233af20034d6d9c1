#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Clock.h"

namespace Engine {

// The one place that fixes the order of a frame. Modules hook into phases; the application decides
// who sits in which phase, the loop decides when each phase runs:
//
//   Events -> FixedStep x n (0.02 s of game time each) -> Update -> Tasks -> Tweens -> LateUpdate
//   -> Render -> EndOfFrame -> Destroy
//
// Fixed steps run on game time, so a time scale of 0 runs none of them.
enum class FramePhase { Events, FixedStep, Update, Tasks, Tweens, LateUpdate, Render, EndOfFrame, Destroy, Count };

class FrameLoop {
public:
    using Hook = std::function<void()>;

    explicit FrameLoop(std::unique_ptr<Clock> clock);

    void AddHook(FramePhase phase, Hook hook);
    // Runs one whole frame.
    void RunFrame();
    // The most fixed steps one frame may run, so a slow frame cannot snowball.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    Clock& clock() { return *frameClock; }
    // The longest real time a frame is given in a window: 1 / target frame rate, or none.
    float FrameBudgetSeconds() const;

private:
    void RunPhase(FramePhase phase);

    std::unique_ptr<Clock> frameClock;
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> hooks;
    double fixedAccumulator = 0;
};

}  // namespace Engine
