#pragma once
#include <coroutine>

#include "engine/task/TaskScheduler.h"

namespace Engine {

// Something a task waits for that another part of the game says has happened: a choice made in a
// popup, a button pressed. Notify resumes the waiting task at once, inside the call, so the task
// goes on exactly where a call-back would have run; a notice given while no task waits is kept for
// the next wait, so the order of the two does not matter.
//
//     ui->SpawnChooseMarblePopup();
//     co_await patternChosen;      // OnChooseMarble(id) validated the pattern and notified
//
class Signal {
public:
    void Notify() {
        if (waiting.IsNone()) {
            pending = true;
            return;
        }
        const TaskScheduler::WakeCall call = waiting;
        waiting = {};
        TaskScheduler::Get().Wake(call);
    }
    // Forgets a notice no one has taken (a station starting afresh).
    void Reset() {
        pending = false;
        waiting = {};
    }
    bool waited() const { return !waiting.IsNone(); }

    struct Awaiter {
        Signal* signal;
        bool await_ready() const noexcept { return signal->pending; }
        void await_suspend(std::coroutine_handle<> h) const {
            signal->waiting = TaskScheduler::Get().ParkCurrent();
            TaskScheduler::SetResumePointOfCurrent(h);
        }
        void await_resume() const noexcept { signal->pending = false; }
    };
    Awaiter operator co_await() noexcept { return {this}; }

private:
    TaskScheduler::WakeCall waiting;
    bool pending = false;
};

}  // namespace Engine
