#include "engine/app/CoreHooks.h"

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Engine {

void InstallCoreHooks(FrameLoop& loop) {
    loop.AddHook(FramePhase::Events, [] { Input::BeginFrame(); });
    loop.AddHook(FramePhase::FixedStep, [] { World::Get().RunFixedUpdate(); });
    loop.AddHook(FramePhase::Update, [] { World::Get().RunUpdate(); });
    loop.AddHook(FramePhase::Tasks, [] { TaskScheduler::Get().RunFramePhase(); });
    loop.AddHook(FramePhase::Tweens, [] { Tween::Update(); });
    loop.AddHook(FramePhase::LateUpdate, [] { World::Get().RunLateUpdate(); });
    loop.AddHook(FramePhase::EndOfFrame, [] { TaskScheduler::Get().RunEndOfFramePhase(); });
    loop.AddHook(FramePhase::Destroy, [] { World::Get().FlushDestroys(); });
}

void ResetEngineState() {
    World::Get().Reset();
    TaskScheduler::Get().Clear();
    Tween::Clear();
    Input::Reset();
    Time::Reset();
}

}  // namespace Engine
