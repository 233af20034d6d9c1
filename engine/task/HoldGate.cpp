#include "engine/task/HoldGate.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Engine {

HoldGate::HoldGate(Start start, Source from) : source(from), isHeld(start == Start::Running) {
    Time::SetTimeScale(isHeld ? 1.0f : 0.0f);
    if (source == Source::Pointer) TaskScheduler::Get().AddHoldGate(this);
}

HoldGate::~HoldGate() {
    *alive = false;
    // A gate in a task frame freed at shutdown may outlive the scheduler.
    if (source == Source::Pointer && SubsystemSlot<TaskScheduler>::Exists()) TaskScheduler::Get().RemoveHoldGate(this);
    Time::SetTimeScale(1);
}

void HoldGate::Press() {
    isHeld = true;
    Time::SetTimeScale(1);
    if (onChange) onChange(true);
    // A woken task may drop this gate; nothing of it is touched after the first wake.
    std::vector<TaskScheduler::WakeCall> calls = std::move(waiting);
    waiting.clear();
    for (const TaskScheduler::WakeCall& call : calls) TaskScheduler::Get().Wake(call);
}

void HoldGate::Release() {
    isHeld = false;
    Time::SetTimeScale(0);
    if (onChange) onChange(false);
}

void HoldGate::Poll() {
    // Down and up in one frame (a quick tap) ends released, as it always has.
    const std::shared_ptr<bool> stillHere = alive;
    if (Input::GetMouseButtonDown()) Press();
    if (*stillHere && Input::GetMouseButtonUp()) Release();
}

void HoldGate::PressedAwaiter::await_suspend(std::coroutine_handle<> h) const {
    const TaskScheduler::WakeCall call = TaskScheduler::Get().ParkCurrent();
    TaskScheduler::SetResumePointOfCurrent(h);
    if (!call.IsNone()) gate->waiting.push_back(call);
}

}  // namespace Engine
