#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class TaskScheduler;

// A multi-frame operation written as a coroutine:
//
//     Task Fade() { for (...) { ...; co_await Wait::NextFrame(); } }
//
// A Task does nothing until it is started (Behaviour::StartTask) or awaited by another task, in which
// case the caller resumes when it finishes. The scheduler owns started tasks; a Task value owns a
// coroutine that was never started, and frees it when dropped.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the task that awaits this one, if any
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }

    // Awaiting a task runs it as part of the caller: the caller resumes when it has finished.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        handle.promise().continuation = caller;
        return handle;
    }
    void await_resume() const noexcept {}

    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

}  // namespace Engine
