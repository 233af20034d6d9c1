#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/Clock.h"

namespace Engine {

// The one place that fixes the order of a frame. Modules hook into the pieces of the phases
// (FRAME_STEPS below); the application decides who hooks in, the loop decides when each runs:
//
//   Events -> FixedStep x n (0.02 s of game time each) -> Update -> Tasks -> Tweens -> LateUpdate
//   -> Render -> EndOfFrame -> Destroy
//
// Fixed steps run on game time, so a time scale of 0 runs none of them.
enum class FramePhase { Events, FixedStep, Update, Tasks, Tweens, LateUpdate, Render, EndOfFrame, Destroy, Count };

// The pieces of the phases, in the order they run. A module hooks into its piece, so the order inside
// a phase is this table's and not the order in which modules happened to be wired.
enum class FrameStep {
    StatisticsBegin,    // the frame statistics start the clock: everything below is the frame
    WindowEvents,       // the window's events become queued input and focus changes
    StreamedFiles,      // finished streaming-asset reads arrive
    TemplateInstances,  // instances and scenes asked for earlier arrive
    PointerInput,       // queued pointer events become this frame's input
    InterfaceEvents,    // the interface reads that input before any behaviour runs
    FixedUpdate,        // behaviours push bodies...
    PhysicsStep,        // ...the bodies move...
    PhysicsCallbacks,   // ...and trigger and contact events are delivered, outside the physics engine
    HoldGates,          // "hold to run" gates read the finger, so the clock is set before anything updates
    Update,
    Audio,
    Tasks,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrameTasks,
    Destroys,
    StatisticsEnd,  // ...and stop it
    Count
};

struct FrameStepEntry {
    FrameStep step;
    FramePhase phase;
};

inline constexpr std::array<FrameStepEntry, static_cast<std::size_t>(FrameStep::Count)> FRAME_STEPS{{
    {FrameStep::StatisticsBegin, FramePhase::Events},
    {FrameStep::WindowEvents, FramePhase::Events},
    {FrameStep::StreamedFiles, FramePhase::Events},
    {FrameStep::TemplateInstances, FramePhase::Events},
    {FrameStep::PointerInput, FramePhase::Events},
    {FrameStep::InterfaceEvents, FramePhase::Events},
    {FrameStep::FixedUpdate, FramePhase::FixedStep},
    {FrameStep::PhysicsStep, FramePhase::FixedStep},
    {FrameStep::PhysicsCallbacks, FramePhase::FixedStep},
    {FrameStep::HoldGates, FramePhase::Update},
    {FrameStep::Update, FramePhase::Update},
    {FrameStep::Audio, FramePhase::Update},
    {FrameStep::Tasks, FramePhase::Tasks},
    {FrameStep::Tweens, FramePhase::Tweens},
    {FrameStep::LateUpdate, FramePhase::LateUpdate},
    {FrameStep::Render, FramePhase::Render},
    {FrameStep::EndOfFrameTasks, FramePhase::EndOfFrame},
    {FrameStep::Destroys, FramePhase::Destroy},
    {FrameStep::StatisticsEnd, FramePhase::Destroy},
}};

class FrameLoop {
public:
    using Hook = std::function<void()>;

    explicit FrameLoop(std::unique_ptr<Clock> clock);

    // Hooks of one piece run in the order they were added.
    void AddHook(FrameStep step, Hook hook);
    // For tests that need a hook in a phase but no piece of their own: it runs after the phase's pieces.
    void AddHook(FramePhase phase, Hook hook);
    // Runs one whole frame; while suspended, only the window's events.
    void RunFrame();
    // The app in the background: frames read the window's events and nothing else.
    void SetSuspended(bool value) { suspended = value; }
    bool isSuspended() const { return suspended; }
    // The most fixed steps one frame may run, so a slow frame cannot snowball.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 8;

    Clock& clock() { return *frameClock; }
    // The longest real time a frame is given in a window: 1 / target frame rate, or none.
    float FrameBudgetSeconds() const;

private:
    void RunPhase(FramePhase phase);

    std::unique_ptr<Clock> frameClock;
    std::array<std::vector<Hook>, static_cast<std::size_t>(FrameStep::Count)> stepHooks;
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> phaseHooks;
    double fixedAccumulator = 0;
    bool suspended = false;
};

}  // namespace Engine
