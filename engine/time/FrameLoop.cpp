#include "engine/time/FrameLoop.h"

#include <chrono>
#include <thread>

#include "engine/time/Time.h"

namespace Engine {

FrameLoop::FrameLoop(std::unique_ptr<Clock> clock) : frameClock(std::move(clock)) {}

namespace {
// The table must list every piece once, in its own order, with phases in frame order.
constexpr bool StepsInOrder() {
    for (std::size_t i = 0; i < FRAME_STEPS.size(); ++i) {
        // An entry left out leaves a zero-filled one at the end, which reads as step 0 and fails
        // here.
        if (static_cast<std::size_t>(FRAME_STEPS[i].step) != i) return false;
        if (i > 0 && FRAME_STEPS[i].phase < FRAME_STEPS[i - 1].phase) return false;
    }
    return true;
}
static_assert(StepsInOrder(), "FRAME_STEPS lists each piece once, in frame order");
}  // namespace

void FrameLoop::AddHook(FrameStep step, Hook hook) {
    stepHooks[static_cast<std::size_t>(step)].push_back(std::move(hook));
}

void FrameLoop::AddHook(FramePhase phase, Hook hook) {
    phaseHooks[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void FrameLoop::RunPhase(FramePhase phase) {
    for (const FrameStepEntry& entry : FRAME_STEPS) {
        if (entry.phase != phase) continue;
        for (auto& hook : stepHooks[static_cast<std::size_t>(entry.step)]) hook();
    }
    for (auto& hook : phaseHooks[static_cast<std::size_t>(phase)]) hook();
}

float FrameLoop::FrameBudgetSeconds() const {
    const int fps = Time::targetFrameRate();
    return fps > 0 ? 1.0f / static_cast<float>(fps) : 0.0f;
}

void FrameLoop::RunFrame() {
    frameClock->WaitForFrame(FrameBudgetSeconds());
    const float seconds = frameClock->NextFrameSeconds();
    // In the background the game stands still: no clock moves, nothing updates, plays or draws;
    // only the window's events are read, to hear it come back. Read every frame, the clock hands
    // out one frame's seconds at a time, so coming back is no leap in time either.
    if (suspended) {
        for (auto& hook : stepHooks[static_cast<std::size_t>(FrameStep::WindowEvents)]) hook();
        // A window with no frame budget would spin here; the background costs the phone nothing.
        if (!frameClock->IsVirtual() && FrameBudgetSeconds() <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    Time::BeginFrame(seconds);
    RunPhase(FramePhase::Events);

    fixedAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // A small tolerance keeps 0.02 s steps from slipping a frame through float rounding.
    while (fixedAccumulator + 1e-6 >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        Time::SetFixedStep(true);
        RunPhase(FramePhase::FixedStep);
        Time::SetFixedStep(false);
        fixedAccumulator -= step;
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS_PER_FRAME && fixedAccumulator > step) fixedAccumulator = 0;

    RunPhase(FramePhase::Update);
    RunPhase(FramePhase::Tasks);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    RunPhase(FramePhase::Destroy);
}

}  // namespace Engine
