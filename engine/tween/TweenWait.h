#pragma once
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"

namespace Engine::Wait {

// How an awaited tween ended.
enum class TweenEnd { Completed, Stopped };

// Awaits tweens the way a completion call-back would follow them, without the call-back: the task
// goes on inside the very step in which the last of them ends, whether it completed, was killed or
// was dropped with its target. A tween already over (or a null handle) is no wait at all, so
//
//     co_await Wait::Finished(Tween::LocalMove(hand, bowl, 1));
//     co_await Wait::Finished(Tween::LocalMove(file, out, 0.5f), Tween::LocalRotate(file, flat, 0.5f));
//
// read like the animation they wait for. co_await gives Completed only if every tween completed.
class FinishedAwaiter {
public:
    explicit FinishedAwaiter(std::vector<TweenHandle> tweens);
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h);
    TweenEnd await_resume() const noexcept;

private:
    std::vector<TweenHandle> tweens;
    // Shared with the end call-backs, which may run after the awaiter is gone (a task stopped
    // mid-wait leaves its tweens running).
    struct State {
        TaskScheduler::WakeCall call;
        int running = 0;
        bool stopped = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

FinishedAwaiter Finished(TweenHandle tween);
// Several tweens started together. (Not a braced list: GCC miscompiles one inside a co_await.)
template <class... More>
FinishedAwaiter Finished(TweenHandle first, TweenHandle second, More... more) {
    return FinishedAwaiter(std::vector<TweenHandle>{first, second, TweenHandle(more)...});
}

}  // namespace Engine::Wait
