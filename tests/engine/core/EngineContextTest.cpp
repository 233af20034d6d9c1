/*
 * Checks that an EngineContext builds the engine's subsystems in a fixed order, tears them down in
 * reverse and leaves none behind. The tests open a context in an inner block so that its
 * destructor runs before the final checks. What happens on the way is noted in plain string lists
 * that outlive the context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace {
// Shared by all Probe instances, so a test has to clear it before use.
std::vector<std::string> lifecycle;

// The number makes each instance a type with static functions of its own. Both entries are called
// "probe", and only this number tells them apart in the journal.
template <int N>
struct Probe {
    static void Create() { lifecycle.push_back("create " + std::to_string(N)); }
    static void Destroy() { lifecycle.push_back("destroy " + std::to_string(N)); }
    static SubsystemEntry Entry() { return {"probe", &Create, &Destroy}; }
};

// Leaves with everything a behaviour may touch on its way out.
class Leaver : public Behaviour {
public:
    std::vector<std::string>* seen = nullptr;
    void Start() override { StartTask(Forever()); }
    void OnDestroy() override {
        Tween::Kill(gameObject());
        // Must come before the count is read below, which is expected to be 0 although the task
        // never finishes by itself.
        StopAllTasks();
        seen->push_back("left at frame " + std::to_string(Time::frameCount()) + ", pointer " +
                        (Input::GetMouseButton() ? "held" : "up") + ", tasks " +
                        std::to_string(TaskScheduler::Get().Count()));
    }
    Task Forever() {
        // Never returns, so the task is certain to be alive when the context ends.
        for (;;) co_await Wait::NextFrame();
    }
};
}  // namespace

TEST(EngineContext, CreatesInDependencyOrderAndDestroysInReverse) {
    ResetEngineState();
    lifecycle.clear();
    const std::vector<SubsystemEntry> layer{Probe<1>::Entry(), Probe<2>::Entry()};
    {
        EngineContext context(layer);
        // The layer's entries are slotted in after input and before tasks, in the order given.
        EXPECT_EQ(context.Order(),
                  (std::vector<std::string>{"time", "input", "probe", "probe", "tasks", "tweens", "world"}));
        EXPECT_EQ(lifecycle, (std::vector<std::string>{"create 1", "create 2"}));
    }
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"create 1", "create 2", "destroy 2", "destroy 1"}));
}

TEST(EngineContext, ObjectsTornDownAtTheEndStillFindWhatTheyUseAndRecreateNothing) {
    ResetEngineState();
    std::vector<std::string> seen;
    {
        EngineContext context;
        GameObject* go = GameObject::Create("Leaver");
        auto* leaver = go->AddComponent<Leaver>();
        leaver->seen = &seen;
        // Lasts 5 s and only one frame is run, so the tween is still active at teardown.
        Tween::Float(0, 1, 5, [](float) {}).SetTarget(leaver);
        Time::BeginFrame(1.0f / 60);
        World::Get().RunUpdate();  // starts its task
        ASSERT_EQ(TaskScheduler::Get().Count(), 1u);
    }
    // Frame 1 shows that the object read the time state it had lived with: a fresh one would say
    // 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"left at frame 1, pointer up, tasks 0"}));
    // Had a subsystem gone before an object that uses it, the object's teardown would have made a
    // fresh one that outlives the context.
    EXPECT_FALSE(SubsystemSlot<World>::Exists());
    EXPECT_FALSE(SubsystemSlot<TaskScheduler>::Exists());
    EXPECT_FALSE(SubsystemSlot<TimeState>::Exists());
    EXPECT_FALSE(SubsystemSlot<InputState>::Exists());
}

TEST(EngineContext, ResetGivesABlankCore) {
    ResetEngineState();
    GameObject::Create("Left over");
    Time::SetTimeScale(0.5f);
    // Leaves the pointer held down, so the reset has a button to clear as well as an object, a
    // time scale and a tween.
    Input::Queue({PointerEvent::Kind::Down, {10, 10}, 0});
    Input::BeginFrame();
    Tween::Float(0, 1, 5, [](float) {});
    ResetEngineState();
    EXPECT_EQ(World::Get().Find("Left over"), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}
