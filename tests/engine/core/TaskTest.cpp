#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {
class Host : public Behaviour {};

struct TaskTest : ::testing::Test {
    Testing::CoreHarness harness;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    // Frame in which a task reached the end of its wait.
    long long finishedAt = -1;
};

Task WaitThen(Wait::Awaiter wait, long long* finishedAt) {
    co_await wait;
    *finishedAt = Time::frameCount();
}
}  // namespace

TEST_F(TaskTest, EachKindOfWaitResumesWhenDue) {
    struct Case {
        const char* name;
        std::function<Wait::Awaiter()> wait;
        long long expectedFrames;  // frames after the starting one
    };
    bool flag = false;
    const std::vector<Case> cases{
        {"next frame", [] { return Wait::NextFrame(); }, 1},
        // Started between frames, so the end of the next frame is the first end it can see.
        {"end of frame", [] { return Wait::EndOfFrame(); }, 1},
        {"game seconds", [] { return Wait::Seconds(0.5f); }, 30},
        {"real seconds", [] { return Wait::RealSeconds(0.25f); }, 15},
        {"zero seconds", [] { return Wait::Seconds(0); }, 1},
        {"predicate", [&flag] { return Wait::Until([&flag] { return flag; }); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flag = false;
        finishedAt = -1;
        const long long startFrame = Time::frameCount();
        host->StartTask(WaitThen(c.wait(), &finishedAt));
        for (int i = 0; i < 40 && finishedAt < 0; ++i) {
            if (Time::frameCount() - startFrame == 9) flag = true;
            harness.Step();
        }
        EXPECT_EQ(finishedAt - startFrame, c.expectedFrames);
    }
}

TEST_F(TaskTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    long long gameDone = -1, realDone = -1;
    host->StartTask(WaitThen(Wait::Seconds(0.5f), &gameDone));
    host->StartTask(WaitThen(Wait::RealSeconds(0.5f), &realDone));
    Time::SetTimeScale(0);
    harness.Step(120);
    EXPECT_EQ(gameDone, -1);
    EXPECT_GT(realDone, 0);
    Time::SetTimeScale(1);
    harness.Step(31);
    EXPECT_GT(gameDone, 0);
}

TEST_F(TaskTest, TaskDiesWithItsBehaviour) {
    int ticks = 0;
    auto counter = [](int* n) -> Task {
        for (;;) {
            ++*n;
            co_await Wait::NextFrame();
        }
    };
    host->StartTask(counter(&ticks));
    harness.Step(3);
    EXPECT_EQ(ticks, 4);
    GameObject::Destroy(host->gameObject());
    harness.Step(3);
    EXPECT_EQ(ticks, 4 + 1) << "it still runs in the frame of Destroy, never after";
    EXPECT_EQ(TaskScheduler::Get().Count(), 0u);
}

TEST_F(TaskTest, DeactivatingTheObjectStopsItsTasks) {
    int ticks = 0;
    auto counter = [](int* n) -> Task {
        for (;;) {
            co_await Wait::NextFrame();
            ++*n;
        }
    };
    host->StartTask(counter(&ticks));
    harness.Step(2);
    host->gameObject()->SetActive(false);
    harness.Step(5);
    host->gameObject()->SetActive(true);
    harness.Step(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(host->StartTask(counter(&ticks)).IsNone());
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsCaller) {
    std::vector<std::string> steps;
    auto inner = [&steps]() -> Task {
        steps.push_back("inner start");
        co_await Wait::Seconds(0.1f);
        steps.push_back("inner end");
    };
    auto outer = [&steps, &inner]() -> Task {
        steps.push_back("outer start");
        co_await inner();
        steps.push_back("outer end");
    };
    host->StartTask(outer());
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    harness.Step(10);
    EXPECT_EQ(steps.back(), "outer end");
}

TEST_F(TaskTest, StoppingFromInsideAndStoppingByHandle) {
    int after = 0;
    auto selfStopping = [](Host* h, int* after) -> Task {
        h->StopAllTasks();
        co_await Wait::NextFrame();
        ++*after;
    };
    host->StartTask(selfStopping(host, &after));
    harness.Step(3);
    EXPECT_EQ(after, 0);

    long long done = -1;
    TaskHandle handle = host->StartTask(WaitThen(Wait::Seconds(1), &done));
    EXPECT_TRUE(TaskScheduler::Get().IsRunning(handle));
    host->StopTask(handle);
    harness.Step(90);
    EXPECT_EQ(done, -1);
    EXPECT_FALSE(TaskScheduler::Get().IsRunning(handle));
}

TEST_F(TaskTest, ExceptionEndsOnlyThatTaskWithALogLine) {
    Testing::LogCapture log;
    auto throwing = []() -> Task {
        co_await Wait::NextFrame();
        throw std::runtime_error("broken");
    };
    long long done = -1;
    host->StartTask(throwing());
    host->StartTask(WaitThen(Wait::Seconds(0.1f), &done));
    harness.Step(10);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("broken"), std::string::npos);
    EXPECT_GT(done, 0);
}
