/*
 * Makes a task wait for tweens: it parks the task and hangs a callback on each active tween, and
 * the last to end wakes it.
 */
#include "engine/tween/TweenWait.h"

namespace Engine::Wait {

FinishedAwaiter::FinishedAwaiter(std::vector<TweenHandle> list) : tweens(std::move(list)) {}

bool FinishedAwaiter::await_ready() const noexcept {
    for (const TweenHandle& t : tweens)
        if (t.IsActive()) return false;
    return true;
}

void FinishedAwaiter::await_suspend(std::coroutine_handle<> h) {
    state->call = TaskScheduler::Get().ParkCurrent();
    TaskScheduler::SetResumePointOfCurrent(h);
    for (TweenHandle& t : tweens) {
        // OnEnd on a finished tween would never call back, leaving running above 0.
        if (!t.IsActive()) continue;
        ++state->running;
        std::weak_ptr<State> watch = state;
        t.OnEnd([watch](bool completed) {
            std::shared_ptr<State> s = watch.lock();
            // The awaiter alone owns the state, so a task stopped mid-wait is not woken.
            if (!s) return;
            if (!completed) s->stopped = true;
            if (--s->running > 0) return;
            TaskScheduler::Get().Wake(s->call);
        });
    }
}

TweenEnd FinishedAwaiter::await_resume() const noexcept {
    return state->stopped ? TweenEnd::Stopped : TweenEnd::Completed;
}

FinishedAwaiter Finished(TweenHandle tween) { return FinishedAwaiter({tween}); }

}  // namespace Engine::Wait
