#pragma once
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

class TaskScheduler;

namespace TaskDetail {

// What every task's promise shares: who awaits it, and the failure it ended with.
struct PromiseBase {
    std::coroutine_handle<> continuation;  // the task that awaits this one, if any
    std::exception_ptr error;              // kept for the awaiting task, which rethrows it

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    // A task awaited by another keeps the exception for it; a started (root) task logs it and ends,
    // so one failure is reported once, by the outermost task of its chain.
    void unhandled_exception();
    void RethrowIfFailed() const {
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    void return_void() {}
};

}  // namespace TaskDetail

// A multi-frame operation written as a coroutine:
//
//     Task Fade() { for (...) { ...; co_await Wait::NextFrame(); } }
//     TaskOf<int> CountCoins() { ...; co_return coins; }
//
// A task does nothing until it is started (Behaviour::StartTask; only `Task`, which returns nothing)
// or awaited by another task, in which case the caller resumes when it finishes and `co_await` gives
// its value, or rethrows the exception that ended it. The scheduler owns started tasks; a task value
// owns a coroutine that was never started, and frees it (and every task it awaits) when dropped.
template <class T = void>
class TaskOf {
public:
    struct promise_type : TaskDetail::Promise<T> {
        TaskOf get_return_object() { return TaskOf{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TaskOf() = default;
    explicit TaskOf(Handle h) : handle(h) {}
    TaskOf(TaskOf&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    TaskOf& operator=(TaskOf&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    TaskOf(const TaskOf&) = delete;
    TaskOf& operator=(const TaskOf&) = delete;
    ~TaskOf() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    // Awaiting a task runs it as part of the caller: the caller resumes when it has finished. A task
    // that has already finished answers at once, with the same value or exception every time; an
    // awaited temporary hands its value over rather than copying it.
    template <bool MoveOut>
    struct Awaiter {
        Handle task;
        bool await_ready() const noexcept { return !task || task.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
            task.promise().continuation = caller;
            return task;
        }
        T await_resume() const {
            if (!task) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    throw std::logic_error("awaited a task that holds no coroutine");
            }
            task.promise().RethrowIfFailed();
            if constexpr (!std::is_void_v<T>) {
                if constexpr (MoveOut)
                    return std::move(*task.promise().value);
                else
                    return *task.promise().value;
            }
        }
    };
    Awaiter<false> operator co_await() & noexcept { return {handle}; }
    Awaiter<true> operator co_await() && noexcept { return {handle}; }

    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// The task most of the game writes: one that returns nothing, and the only kind a behaviour starts.
using Task = TaskOf<>;

}  // namespace Engine
