/*
 * Pins down the order of work inside a frame and how game time relates to frames. A probe
 * behaviour writes a word from each of its callbacks, its two tasks and its tween into a shared
 * list, which is compared after whole steps of the harness. The last test wires hooks into a
 * FrameLoop of its own instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;

namespace {
// Outlives each test, so it is cleared before a measurement.
std::vector<std::string> order;

class Probe : public Behaviour {
public:
    int fixedSteps = 0;
    void Start() override {
        StartTask(Loop());
        StartTask(EndOfFrames());
        // 10 s is far longer than the few frames measured, so the tween reports in each of them.
        Tween::Float(0, 1, 10, [](float) {}).OnUpdate([] { order.push_back("Tween"); });
    }
    void FixedUpdate() override {
        ++fixedSteps;
        order.push_back("FixedUpdate");
    }
    void Update() override { order.push_back("Update"); }
    void LateUpdate() override { order.push_back("LateUpdate"); }
    void OnDestroy() override { order.push_back("OnDestroy"); }
    Task Loop() {
        for (;;) {
            // Waits before it writes, so the frame that starts the task leaves no entry for it.
            co_await Wait::NextFrame();
            order.push_back("Task");
        }
    }
    Task EndOfFrames() {
        for (;;) {
            co_await Wait::EndOfFrame();
            order.push_back("EndOfFrame");
        }
    }
};
}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Testing::CoreHarness harness;
    order.clear();
    GameObject* go = GameObject::Create("Probe");
    go->AddComponent<Probe>();
    harness.Step();  // Start runs here; its task and tween begin next frame
    order.clear();
    harness.Step();
    // The destroy is deferred: the object still goes through the whole next frame, and OnDestroy
    // comes last, after EndOfFrame.
    GameObject::Destroy(go);
    order.push_back("|");
    harness.Step();
    // 1/60 s frames and 0.02 s fixed steps: 0, 1 or 2 fixed steps a frame.
    std::vector<std::string> withoutFixed;
    // Fixed steps are left out of the comparison because their number differs from frame to frame.
    for (auto& s : order)
        if (s != "FixedUpdate") withoutFixed.push_back(s);
    const std::vector<std::string> expected{"Update", "Task", "Tween", "LateUpdate", "EndOfFrame", "|",
                                            "Update", "Task", "Tween", "LateUpdate", "EndOfFrame", "OnDestroy"};
    EXPECT_EQ(withoutFixed, expected);
    auto firstFixed = std::find(order.begin(), order.end(), "FixedUpdate");
    // The measured frames may hold no fixed step at all. If there is one, it has to come before
    // the first Update.
    if (firstFixed != order.end()) {
        EXPECT_LT(firstFixed - order.begin(), std::find(order.begin(), order.end(), "Update") - order.begin());
    }
}

TEST(FrameOrder, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    Testing::CoreHarness harness;
    GameObject* go = GameObject::Create("Probe");
    auto* probe = go->AddComponent<Probe>();
    harness.Step(60);  // one second of game time
    // One second holds 50 steps of 0.02 s. The tolerance of 1 allows for a step that falls just
    // beyond the last frame.
    EXPECT_NEAR(probe->fixedSteps, 50, 1);
    const int before = probe->fixedSteps;
    Time::SetTimeScale(0);
    harness.Step(60);
    EXPECT_EQ(probe->fixedSteps, before);
    Time::SetTimeScale(1);
}

TEST(FrameOrder, VirtualClockAdvancesExactlyOneFramePerStep) {
    Testing::CoreHarness harness;
    harness.Step(120);
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-4);
    Time::SetTimeScale(0.5f);
    harness.Step(60);
    // The first 120 frames give 2 s on both clocks. The next 60 run at half speed, adding 0.5 s of
    // game time but a full second of unscaled time.
    EXPECT_NEAR(Time::time(), 2.5, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 3.0, 1e-4);
}

TEST(FrameOrder, PiecesOfAPhaseRunInTableOrderWhateverOrderTheyWereAdded) {
    Testing::CoreHarness harness;
    FrameLoop loop(Clock::Virtual());
    std::vector<std::string> ran;
    // Wired backwards on purpose: the table, not the wiring, decides.
    const std::vector<std::pair<FrameStep, std::string>> pieces{
        {FrameStep::Destroys, "destroys"},         {FrameStep::PhysicsCallbacks, "trigger events"},
        {FrameStep::PhysicsStep, "physics"},       {FrameStep::FixedUpdate, "FixedUpdate"},
        {FrameStep::InterfaceEvents, "interface"}, {FrameStep::PointerInput, "pointer"},
        {FrameStep::WindowEvents, "window"},
    };
    // The name is copied into the hook, since the hooks run after the loop variable is gone.
    for (const auto& [step, name] : pieces) loop.AddHook(step, [&ran, name = name] { ran.push_back(name); });
    // Hooked to the phase and not to one of its steps, so it runs after the phase's own pieces,
    // the trigger events being the last.
    loop.AddHook(FramePhase::FixedStep, [&ran] { ran.push_back("test hook"); });
    loop.RunFrame();
    loop.RunFrame();  // 2/60 s: the first 0.02 s fixed step falls in this frame
    // The first frame brings about 0.0167 s, too little for a fixed step, so it runs only four
    // pieces. The second reaches 0.0333 s, which pays for one step between the interface events
    // and the destroys.
    const std::vector<std::string> expected{
        "window",    "pointer",     "interface", "destroys",       "window",    "pointer",
        "interface", "FixedUpdate", "physics",   "trigger events", "test hook", "destroys",
    };
    EXPECT_EQ(ran, expected);
}
