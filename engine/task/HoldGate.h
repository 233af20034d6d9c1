#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/task/TaskScheduler.h"

namespace Engine {

// "Hold to run": while a gate is up, the game clock runs only while the finger is down. Lifting the
// finger sets the global time scale to 0, so everything on game time (tweens, timed waits, the
// progress bar, particles, physics, decorative loops) freezes together and the station looks
// exactly as it does mid-gesture; pressing sets it back to 1. Dropping the gate (the end of the
// scope that holds it, or the task that holds it being stopped with its station) always gives the
// clock back, so no clean-up elsewhere has to remember it.
//
//     {
//         HoldGate hold(HoldGate::Start::Frozen);
//         co_await hold.Pressed();                // the first press of the gesture
//         co_await Wait::Finished(Tween::LocalMove(hand, inWater, 1));  // runs only while held
//     }                                           // the clock runs again
//
// A gate follows the primary pointer by itself (polled once a frame, before the behaviours update),
// or, made with Source::Owner, whatever its owner tells it through Press() and Release() (the drag
// pad, which answers drag events).
class HoldGate {
public:
    enum class Start { Frozen, Running };
    enum class Source { Pointer, Owner };

    explicit HoldGate(Start start = Start::Frozen, Source source = Source::Pointer);
    ~HoldGate();
    HoldGate(const HoldGate&) = delete;
    HoldGate& operator=(const HoldGate&) = delete;

    // The finger went down: the clock runs, and tasks waiting in Pressed() go on at once.
    void Press();
    // The finger went up: the clock stops.
    void Release();
    bool held() const { return isHeld; }

    // Called with true on each press and false on each release, after the clock has been set (the
    // station's looping sound follows the finger this way).
    void OnChange(std::function<void(bool held)> callback) { onChange = std::move(callback); }

    struct PressedAwaiter {
        HoldGate* gate;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<> h) const;
        void await_resume() const noexcept {}
    };
    // Goes on at once if the finger is down, else in the step of the frame in which it goes down.
    PressedAwaiter Pressed() { return {this, isHeld}; }
    // Goes on at the next press, whatever the finger does now (a gesture that starts on a press).
    PressedAwaiter NextPress() { return {this, false}; }

    // Reads this frame's pointer (pointer gates only; called by the scheduler).
    void Poll();

private:
    Source source;
    bool isHeld = false;
    std::function<void(bool)> onChange;
    std::vector<TaskScheduler::WakeCall> waiting;
    // False once the gate is gone: a task woken by a press may drop the gate that woke it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Engine
