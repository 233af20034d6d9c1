#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/task/HoldGate.h"
#include "engine/task/Signal.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWait.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;

namespace {
class Host : public Behaviour {};

struct AwaitTest : ::testing::Test {
    Testing::CoreHarness harness;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    GameObject* target = GameObject::Create("Target");

    void TearDown() override { Time::SetTimeScale(1); }
};

// What an awaiting task saw when it went on.
struct Resumed {
    long long frame = -1;
    float x = 0;  // the target's position at that moment
    std::optional<Wait::TweenEnd> end;
};

Task AwaitOne(TweenHandle tween, Transform* watched, Resumed* seen) {
    seen->end = co_await Wait::Finished(tween);
    seen->frame = Time::frameCount();
    seen->x = watched->localPosition().x;
}

void Press() { Input::Queue({PointerEvent::Kind::Down, {10, 10}}); }
void Lift() { Input::Queue({PointerEvent::Kind::Up, {10, 10}}); }
}  // namespace

// An awaited tween must hand over exactly where a completion call-back would have: same frame, the
// end value already applied, and a stopped tween must not leave its task waiting for ever.
TEST_F(AwaitTest, AnAwaitedTweenResumesItsTaskWhereverTheTweenEnds) {
    struct Case {
        const char* name;
        std::function<void(AwaitTest&)> endIt;  // run at frame 10 of a 1 s move; nothing = let it run
        Wait::TweenEnd expected;
    };
    const std::vector<Case> cases{
        {"completed", nullptr, Wait::TweenEnd::Completed},
        {"killed by handle", [](AwaitTest& t) { Tween::Kill(t.target->transform()); }, Wait::TweenEnd::Stopped},
        {"completed early by a kill", [](AwaitTest& t) { Tween::Kill(t.target->transform(), true); },
         Wait::TweenEnd::Completed},
        {"target destroyed", [](AwaitTest& t) { GameObject::Destroy(t.target); }, Wait::TweenEnd::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target = GameObject::Create("Target");
        Transform* moved = target->transform();
        Transform* watcher = GameObject::Create("Watcher")->transform();
        long long completedAt = -1;
        TweenHandle tween =
            Tween::LocalMove(moved, {10, 0, 0}, 1.0f).OnComplete([&completedAt] { completedAt = Time::frameCount(); });
        Resumed seen;
        // A destroyed target cannot be read when the task goes on: it reads a bystander instead.
        const bool destroys = std::string(c.name) == "target destroyed";
        host->StartTask(AwaitOne(tween, destroys ? watcher : moved, &seen));
        for (int i = 0; i < 90 && !seen.end; ++i) {
            if (i == 10 && c.endIt) c.endIt(*this);
            harness.Step();
        }
        ASSERT_TRUE(seen.end.has_value());
        EXPECT_EQ(*seen.end, c.expected);
        if (!c.endIt) {
            EXPECT_EQ(seen.frame, completedAt) << "resumed in another frame than the completion call-back";
            EXPECT_FLOAT_EQ(seen.x, 10) << "resumed before the end value was applied";
        }
    }
}

TEST_F(AwaitTest, AwaitingSeveralTweensGoesOnWhenTheLastEnds) {
    Transform* t = target->transform();
    const TweenHandle quick = Tween::LocalMoveY(t, 1, 0.25f);
    long long slowEnded = -1;
    const TweenHandle slow =
        Tween::LocalMoveX(t, 10, 0.5f).OnComplete([&slowEnded] { slowEnded = Time::frameCount(); });
    long long goneOn = -1;
    auto both = [](TweenHandle a, TweenHandle b, long long* at) -> Task {
        co_await Wait::Finished(a, b);
        *at = Time::frameCount();
    };
    host->StartTask(both(quick, slow, &goneOn));
    harness.Step(20);
    EXPECT_EQ(goneOn, -1) << "went on after the first of two tweens";
    harness.Step(20);
    EXPECT_EQ(goneOn, slowEnded);
}

TEST_F(AwaitTest, ATweenAlreadyOverIsNoWait) {
    const TweenHandle over = Tween::LocalMove(target->transform(), {1, 0, 0}, 0.1f);
    harness.Step(10);
    ASSERT_FALSE(over.IsActive());
    bool ran = false;
    auto task = [](TweenHandle a, bool* done) -> Task {
        co_await Wait::Finished(a);
        co_await Wait::Finished(TweenHandle{});
        *done = true;
    };
    host->StartTask(task(over, &ran));
    EXPECT_TRUE(ran) << "a finished or null tween must not suspend the task";
}

TEST_F(AwaitTest, ATweenEndingAfterItsTaskWasStoppedWakesNothing) {
    const TweenHandle tween = Tween::LocalMove(target->transform(), {10, 0, 0}, 0.5f);
    Resumed seen;
    const TaskHandle task = host->StartTask(AwaitOne(tween, target->transform(), &seen));
    harness.Step(5);
    host->StopTask(task);
    harness.Step(40);
    EXPECT_FALSE(seen.end.has_value());
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 10) << "the tween itself runs on";
}

// The gate's whole life as a station sees it: frozen until the first press, running while held,
// frozen again on each lift, and the clock given back however the gate goes.
TEST_F(AwaitTest, AHoldGateRunsTheClockOnlyWhileTheFingerIsDown) {
    long long pressedAt = -1;
    bool done = false;
    auto gesture = [](long long* pressed, bool* finished) -> Task {
        HoldGate hold(HoldGate::Start::Frozen);
        co_await hold.Pressed();
        *pressed = Time::frameCount();
        co_await Wait::Seconds(0.5f);
        *finished = true;
    };
    host->StartTask(gesture(&pressedAt, &done));
    EXPECT_EQ(Time::timeScale(), 0) << "a gate raised frozen stops the clock at once";
    harness.Step(10);
    EXPECT_EQ(pressedAt, -1);

    Press();
    harness.Step();
    EXPECT_EQ(pressedAt, Time::frameCount()) << "the press is heard in the frame it happens";
    EXPECT_EQ(Time::timeScale(), 1);
    const double before = Time::time();
    harness.Step(10);
    Lift();
    harness.Step();
    EXPECT_EQ(Time::timeScale(), 0) << "lifting the finger freezes the clock again";
    const double lifted = Time::time();
    harness.Step(30);
    EXPECT_DOUBLE_EQ(Time::time(), lifted) << "game time moved while the finger was up";
    EXPECT_GT(lifted, before);
    EXPECT_FALSE(done);

    Press();  // re-held: the wait finishes on game time
    harness.StepUntil([&done] { return done; }, 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(Time::timeScale(), 1) << "the gate gave the clock back when its scope ended";
}

TEST_F(AwaitTest, AHoldGateGivesTheClockBackWhenItsTaskIsStopped) {
    struct Case {
        const char* name;
        std::function<void(AwaitTest&)> stop;
    };
    const std::vector<Case> cases{
        {"station destroyed", [](AwaitTest& t) { GameObject::Destroy(t.host->gameObject()); }},
        {"station hidden", [](AwaitTest& t) { t.host->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = GameObject::Create("Host")->AddComponent<Host>();
        auto waitForever = []() -> Task {
            HoldGate hold(HoldGate::Start::Frozen);
            co_await hold.Pressed();
            co_await Wait::Until([] { return false; });
        };
        host->StartTask(waitForever());
        harness.Step(3);
        ASSERT_EQ(Time::timeScale(), 0);
        c.stop(*this);
        harness.Step();
        EXPECT_EQ(Time::timeScale(), 1);
        Press();  // a later press finds no gate and changes nothing
        harness.Step();
        Lift();
        harness.Step();
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(AwaitTest, AnOwnerDrivenGateIgnoresThePointerAndTellsItsChanges) {
    std::vector<bool> heard;
    HoldGate pad(HoldGate::Start::Running, HoldGate::Source::Owner);
    pad.OnChange([&heard](bool held) { heard.push_back(held); });
    EXPECT_EQ(Time::timeScale(), 1);
    Lift();
    harness.Step();
    EXPECT_EQ(Time::timeScale(), 1) << "the pointer is the owner's to read";
    pad.Release();
    EXPECT_EQ(Time::timeScale(), 0);
    pad.Press();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// A choice made elsewhere (a popup's Done) must reach the waiting task inside the same call, as a
// call-back would, and a choice made before the task got to its wait must not be lost.
TEST_F(AwaitTest, ASignalResumesItsTaskInsideNotifyAndKeepsAnEarlyNotice) {
    Signal chosen;
    std::vector<std::string> heard;
    auto twoChoices = [](Signal* signal, std::vector<std::string>* log) -> Task {
        co_await *signal;
        log->push_back("first");
        co_await Wait::NextFrame();
        co_await *signal;
        log->push_back("second");
    };
    host->StartTask(twoChoices(&chosen, &heard));
    harness.Step(3);
    EXPECT_TRUE(heard.empty());
    chosen.Notify();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "not resumed inside Notify";
    chosen.Notify();  // before the task waits again: kept for that wait
    harness.Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

    // A task stopped while it waits is not woken by a later notice.
    bool woken = false;
    auto waitOnce = [](Signal* signal, bool* flag) -> Task {
        co_await *signal;
        *flag = true;
    };
    const TaskHandle stopped = host->StartTask(waitOnce(&chosen, &woken));
    host->StopTask(stopped);
    chosen.Notify();
    EXPECT_FALSE(woken);
}

TEST_F(AwaitTest, APressIsAwaitedFromTheFrameAfterTheWaitBegan) {
    long long pressedAt = -1;
    auto waitForPress = [](long long* at) -> Task {
        co_await Wait::Press();
        *at = Time::frameCount();
    };
    host->StartTask(waitForPress(&pressedAt));
    harness.Step(5);
    Lift();  // a lift is no press
    harness.Step(2);
    EXPECT_EQ(pressedAt, -1);
    Press();
    harness.Step();
    EXPECT_EQ(pressedAt, Time::frameCount());
}

// The peel starts on a press even when the finger is already counted as down: NextPress waits for
// the next one, Pressed does not.
TEST_F(AwaitTest, NextPressWaitsForANewPressWherePressedGoesOnAtOnce) {
    HoldGate gate(HoldGate::Start::Running, HoldGate::Source::Owner);
    bool pressedDone = false;
    bool nextDone = false;
    auto onPressed = [](HoldGate* g, bool* flag) -> Task {
        co_await g->Pressed();
        *flag = true;
    };
    auto onNext = [](HoldGate* g, bool* flag) -> Task {
        co_await g->NextPress();
        *flag = true;
    };
    host->StartTask(onPressed(&gate, &pressedDone));
    host->StartTask(onNext(&gate, &nextDone));
    EXPECT_TRUE(pressedDone);
    EXPECT_FALSE(nextDone);
    gate.Release();
    gate.Press();
    EXPECT_TRUE(nextDone);
}
