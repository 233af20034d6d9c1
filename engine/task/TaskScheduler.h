#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Subsystem.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

namespace Engine {

// Identifies a started task so its owner can stop it.
struct TaskHandle {
    std::uint64_t serial = 0;
    constexpr bool operator==(const TaskHandle&) const = default;
    constexpr bool IsNone() const { return serial == 0; }
};

// Runs every started task. A task belongs to an owner (the behaviour that started it) and never runs
// again once that owner stops it or is gone. Stopping a task from inside itself is safe: the coroutine
// is freed at its next suspension.
class HoldGate;

class TaskScheduler {
public:
    static TaskScheduler& Get();
    static SubsystemEntry Subsystem();
    TaskScheduler() = default;
    // Frees every task still held, without running it.
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task up to its first suspension, then keeps it. Returns a null handle for a task that
    // finished at once.
    TaskHandle Start(Task task, ObjectId owner);
    void Stop(TaskHandle handle);
    void StopAll(ObjectId owner);
    bool IsRunning(TaskHandle handle) const;
    std::size_t Count() const;

    // Frame phases (called by the frame loop).
    void RunFramePhase();
    void RunEndOfFramePhase();
    // Drops every task without running it (tests, shutdown).
    void Clear();

    // Set by awaitables on the task being resumed: what it waits for, and which coroutine of a chain
    // of awaited tasks to resume when that comes.
    static void SetWaitOfCurrent(const WaitCondition& condition);
    static void SetResumePointOfCurrent(std::coroutine_handle<> h);

    // A wake-up call for the task being run: it suspends until Wake(call) and resumes inside that
    // call, so a task waiting on a tween goes on in the same step of the frame a completion call-back
    // would have run in. `call` is empty outside a started task.
    struct WakeCall {
        std::uint64_t serial = 0;
        std::uint64_t ticket = 0;
        bool IsNone() const { return serial == 0; }
    };
    WakeCall ParkCurrent();
    // Resumes the task parked with this call, unless it has been stopped or has moved on since.
    void Wake(WakeCall call);

    // Hold gates that follow the finger are polled once a frame, before the behaviours update.
    void AddHoldGate(HoldGate* gate);
    void RemoveHoldGate(HoldGate* gate);
    void PollHoldGates();
    // Wait::Press: woken when the hold gates are polled in a frame in which the finger went down.
    void AwaitPress(WakeCall call);

private:
    struct Entry {
        std::uint64_t serial = 0;
        ObjectId owner;
        Task::Handle root;
        std::coroutine_handle<> resumePoint;
        WaitCondition wait;
        bool cancelled = false;
        bool finished = false;
        bool executing = false;
    };
    bool Ready(const Entry& entry, bool endOfFrame) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void StopEntry(Entry& entry);
    void Compact();
    void RunPhase(bool endOfFrame);

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<HoldGate*> holdGates;
    struct PressWaiter {
        WakeCall call;
        long long sinceFrame = 0;
    };
    std::vector<PressWaiter> pressWaiters;
    std::uint64_t nextSerial = 1;
    std::uint64_t nextTicket = 1;
    int runDepth = 0;
};

}  // namespace Engine
