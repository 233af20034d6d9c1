/*
 * Keeps started coroutine tasks in a list and resumes them as the waits they recorded come true.
 * While Resume runs a task, the awaitables write into its entry what it waits for and which
 * coroutine to continue. Timed, frame and predicate waits are then tested by the two frame phases,
 * whereas a parked task goes on inside the Wake call that names it. Because a running task may
 * start, wake or stop others, ended entries are only marked at first, and Compact erases them once
 * no phase or resume is on the stack.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/task/HoldGate.h"
#include "engine/time/Time.h"

namespace Engine {
namespace {
// The entry whose coroutine is being resumed right now (tasks may start tasks, so this nests).
struct Running {
    void* entry = nullptr;
};
// Null while no task is being resumed, which is how the awaitables notice that they were awaited
// outside a started task.
thread_local Running running;
}  // namespace

void TaskDetail::PromiseBase::unhandled_exception() {
    if (continuation) {
        error = std::current_exception();
        return;
    }
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("task stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("task stopped by an unknown exception");
    }
}

namespace Wait {
void Awaiter::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler::SetWaitOfCurrent(condition);
    TaskScheduler::SetResumePointOfCurrent(h);
}

Awaiter Seconds(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::ScaledTime;
    // The deadline is fixed when Seconds is called, not when its result is awaited: called with
    // 1.5 at game time 10, it gives 11.5 however late the co_await comes.
    c.until = Time::time() + seconds;
    return {c};
}
Awaiter RealSeconds(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::RealTime;
    c.until = Time::realtimeSinceStartup() + seconds;
    return {c};
}
Awaiter NextFrame() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::NextFrame;
    return {c};
}
Awaiter EndOfFrame() {
    WaitCondition c;
    c.kind = WaitCondition::Kind::EndOfFrame;
    return {c};
}
Awaiter Until(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Until;
    c.predicate = std::move(predicate);
    return {c};
}
Awaiter While(std::function<bool()> predicate) {
    return Until([p = std::move(predicate)] { return !p(); });
}
PressAwaiter Press() { return {}; }
void PressAwaiter::await_suspend(std::coroutine_handle<> h) const {
    const TaskScheduler::WakeCall call = TaskScheduler::Get().ParkCurrent();
    TaskScheduler::SetResumePointOfCurrent(h);
    TaskScheduler::Get().AwaitPress(call);
}
}  // namespace Wait

TaskScheduler& TaskScheduler::Get() { return SubsystemSlot<TaskScheduler>::Get(); }

SubsystemEntry TaskScheduler::Subsystem() { return SubsystemSlot<TaskScheduler>::Entry("tasks"); }

TaskScheduler::~TaskScheduler() { Clear(); }

void TaskScheduler::SetWaitOfCurrent(const WaitCondition& condition) {
    auto* entry = static_cast<Entry*>(running.entry);
    if (!entry) {
        Log::Error("a wait was awaited outside a started task; it will never resume");
        return;
    }
    entry->wait = condition;
    entry->wait.sinceFrame = Time::frameCount();
}

void TaskScheduler::SetResumePointOfCurrent(std::coroutine_handle<> h) {
    // In a chain of awaited tasks this is the innermost suspended coroutine; the outer ones go on
    // through their continuations as it finishes.
    if (auto* entry = static_cast<Entry*>(running.entry)) entry->resumePoint = h;
}

TaskScheduler::WakeCall TaskScheduler::ParkCurrent() {
    auto* entry = static_cast<Entry*>(running.entry);
    if (!entry) {
        Log::Error("a wake-up was awaited outside a started task; it will never resume");
        return {};
    }
    WaitCondition c;
    c.kind = WaitCondition::Kind::Woken;
    // A fresh ticket for each park makes older calls stale: a task parked with 7, woken and parked
    // again with 8 ignores a late Wake carrying 7, although the serial still matches.
    c.ticket = Get().nextTicket++;
    c.sinceFrame = Time::frameCount();
    entry->wait = c;
    return {entry->serial, c.ticket};
}

void TaskScheduler::Wake(WakeCall call) {
    if (call.IsNone()) return;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry* entry = entries[i].get();
        if (!entry || entry->serial != call.serial) continue;
        // An executing task is still on the call stack, and resuming a coroutine that is not
        // suspended is undefined.
        if (entry->finished || entry->cancelled || entry->executing) return;
        if (entry->wait.kind != WaitCondition::Kind::Woken || entry->wait.ticket != call.ticket) return;
        Resume(*entry);
        Compact();
        return;
    }
}

void TaskScheduler::AddHoldGate(HoldGate* gate) {
    if (gate && std::find(holdGates.begin(), holdGates.end(), gate) == holdGates.end()) holdGates.push_back(gate);
}

void TaskScheduler::RemoveHoldGate(HoldGate* gate) { std::erase(holdGates, gate); }

void TaskScheduler::AwaitPress(WakeCall call) {
    if (!call.IsNone()) pressWaiters.push_back({call, Time::frameCount()});
}

void TaskScheduler::PollHoldGates() {
    // A gate's task may end (and drop its gate) while it is polled, or raise another gate; a gate
    // raised on this press is read from the next frame on.
    const std::vector<HoldGate*> polled = holdGates;
    for (HoldGate* gate : polled)
        if (std::find(holdGates.begin(), holdGates.end(), gate) != holdGates.end()) gate->Poll();
    if (!Input::GetMouseButtonDown() || pressWaiters.empty()) return;
    // Only tasks that began to wait in an earlier frame hear this press.
    std::vector<PressWaiter> due;
    // Due waiters leave the list before the first is woken, because a woken task may await another
    // press and append here. A wait begun in frame 40 ignores a press in frame 40 and hears one in
    // 41.
    std::erase_if(pressWaiters, [&due](const PressWaiter& w) {
        if (w.sinceFrame >= Time::frameCount()) return false;
        due.push_back(w);
        return true;
    });
    for (const PressWaiter& w : due) Wake(w.call);
}

TaskHandle TaskScheduler::Start(Task task, ObjectId owner) {
    if (!task.Valid() || task.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->serial = nextSerial++;
    entry->owner = owner;
    entry->root = task.Release();
    entry->resumePoint = entry->root;
    const TaskHandle handle{entry->serial};
    entries.push_back(std::move(entry));
    // Entries are held by pointer, so this reference survives the list growing when the task
    // starts others.
    Resume(*entries.back());
    Compact();
    // Looked up by serial, since Compact may already have freed the entry.
    return IsRunning(handle) ? handle : TaskHandle{};
}

void TaskScheduler::Resume(Entry& entry) {
    ++runDepth;
    entry.executing = true;
    // Saved so that when a task starts or wakes another, its own later waits land on its own entry
    // again.
    void* previous = running.entry;
    running.entry = &entry;
    entry.wait = {};
    entry.resumePoint.resume();
    running.entry = previous;
    entry.executing = false;
    // Only the root's end finishes the entry; an inner task's end passes control to its awaiter
    // within the same resume.
    if (entry.root.done() || entry.cancelled) Finish(entry);
    --runDepth;
}

void TaskScheduler::Finish(Entry& entry) {
    if (entry.root) {
        // Detached and marked finished before the frame is destroyed, so a destructor in it that
        // calls Stop or StopAll skips this entry.
        auto root = std::exchange(entry.root, {});
        entry.finished = true;
        root.destroy();
    }
    entry.finished = true;
}

void TaskScheduler::Stop(TaskHandle handle) {
    for (auto& entry : entries) {
        if (entry && !entry->finished && entry->serial == handle.serial) {
            StopEntry(*entry);
            return;
        }
    }
}

void TaskScheduler::StopEntry(Entry& entry) {
    if (entry.executing) {
        entry.cancelled = true;  // freed when it next suspends
    } else {
        Finish(entry);
    }
}

void TaskScheduler::StopAll(ObjectId owner) {
    // Walked by index because freeing a task runs destructors, which may start tasks and
    // reallocate the list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry* entry = entries[i].get();
        if (entry && !entry->finished && entry->owner == owner) StopEntry(*entry);
    }
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    if (handle.IsNone()) return false;
    for (const auto& entry : entries)
        if (entry && entry->serial == handle.serial) return !entry->finished && !entry->cancelled;
    return false;
}

std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                  [](const auto& e) { return e && !e->finished && !e->cancelled; }));
}

bool TaskScheduler::Ready(const Entry& entry, bool endOfFrame) const {
    using Kind = WaitCondition::Kind;
    const WaitCondition& w = entry.wait;
    // No later-frame test here, so a task that awaits the end of frame during the frame phase
    // resumes in that same frame.
    if (endOfFrame) return w.kind == Kind::EndOfFrame;
    const bool laterFrame = Time::frameCount() > w.sinceFrame;
    switch (w.kind) {
        case Kind::EndOfFrame: return false;
        // The margin absorbs rounding: with a deadline of 2.0, a clock at 1.9999995 already counts
        // as there.
        case Kind::ScaledTime: return laterFrame && Time::time() + 1e-6 >= w.until;
        case Kind::RealTime: return laterFrame && Time::realtimeSinceStartup() + 1e-6 >= w.until;
        case Kind::Until: return laterFrame && (!w.predicate || w.predicate());
        case Kind::Woken: return false;
        case Kind::NextFrame:
        case Kind::None: return laterFrame;
    }
    return laterFrame;
}

void TaskScheduler::RunPhase(bool endOfFrame) {
    ++runDepth;
    // Tasks started during this phase have already run to their first wait.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries[i].get();
        if (!entry || entry->finished || entry->cancelled) continue;
        if (Ready(*entry, endOfFrame)) Resume(*entry);
    }
    --runDepth;
    Compact();
}

void TaskScheduler::RunFramePhase() { RunPhase(false); }
void TaskScheduler::RunEndOfFramePhase() { RunPhase(true); }

void TaskScheduler::Compact() {
    // A Wake made by a task that a phase resumed arrives here at depth 2; erasing then would shift
    // the list under the phase's loop.
    if (runDepth > 0) return;
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e || e->finished; });
}

// A task that is executing is left alone, since destroying a coroutine that is not suspended is
// undefined.
void TaskScheduler::Clear() {
    pressWaiters.clear();
    for (auto& entry : entries)
        if (entry && !entry->finished && !entry->executing) Finish(*entry);
    Compact();
}

}  // namespace Engine
