/*
 * Ties each step of the frame loop to the static or shared engine object that does the work of
 * that step.
 */
#include "engine/app/CoreHooks.h"

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Engine {

// The lambdas capture nothing and call Get() when they run, so no reference is held from the time
// of installing. The task scheduler is hooked three times, for hold gates, frame tasks and
// end-of-frame tasks.
void InstallCoreHooks(FrameLoop& loop) {
    loop.AddHook(FrameStep::PointerInput, [] { Input::BeginFrame(); });
    loop.AddHook(FrameStep::FixedUpdate, [] { World::Get().RunFixedUpdate(); });
    loop.AddHook(FrameStep::HoldGates, [] { TaskScheduler::Get().PollHoldGates(); });
    loop.AddHook(FrameStep::Update, [] { World::Get().RunUpdate(); });
    loop.AddHook(FrameStep::Tasks, [] { TaskScheduler::Get().RunFramePhase(); });
    loop.AddHook(FrameStep::Tweens, [] { Tween::Update(); });
    loop.AddHook(FrameStep::LateUpdate, [] { World::Get().RunLateUpdate(); });
    loop.AddHook(FrameStep::EndOfFrameTasks, [] { TaskScheduler::Get().RunEndOfFramePhase(); });
    loop.AddHook(FrameStep::Destroys, [] { World::Get().FlushDestroys(); });
}

}  // namespace Engine
