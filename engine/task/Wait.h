#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

// What a suspended task is waiting for. Set by the awaitables below on the task being run.
struct WaitCondition {
    // Woken: resumed only when something it waits for calls TaskScheduler::Wake with its ticket (a
    // tween ending, a finger going down), at that very moment rather than at the next task phase.
    enum class Kind { None, ScaledTime, RealTime, NextFrame, EndOfFrame, Until, Woken };
    Kind kind = Kind::None;
    double until = 0;          // for the time kinds: the clock reading to reach
    long long sinceFrame = 0;  // never resumes in the frame that suspended it
    std::function<bool()> predicate;
    std::uint64_t ticket = 0;  // for Woken: the wake that resumes it
};

namespace Wait {

struct Awaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Game time: pauses with the global time scale.
Awaiter Seconds(float seconds);
// Real time: runs on while the game is paused.
Awaiter RealSeconds(float seconds);
// The task phase of the next frame.
Awaiter NextFrame();
// After this frame has been drawn.
Awaiter EndOfFrame();
// The first task phase, from the next frame on, in which the predicate holds.
Awaiter Until(std::function<bool()> predicate);
// The first task phase in which the predicate no longer holds.
Awaiter While(std::function<bool()> predicate);
// The finger going down, from the next frame on. Heard where the hold gates read the finger (before
// the behaviours update), so what the task starts on the press runs in the same step a behaviour's
// Update would have run it in.
struct PressAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};
PressAwaiter Press();

}  // namespace Wait
}  // namespace Engine
