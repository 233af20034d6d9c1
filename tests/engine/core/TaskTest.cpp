/*
 * Pins down how tasks, which are coroutines owned by a behaviour, wait, nest, fail and stop.
 * StartTask runs a body at once up to its first wait; after that, each harness step moves time on
 * by one frame and resumes what is due. Tests therefore count frames, at 60 to the second, and
 * read results that the tasks wrote through pointers or references. An awaited task passes its
 * value or its exception to the task awaiting it, and only an exception that leaves the outermost
 * one is logged.
 */
#include <gtest/gtest.h>

#include <memory>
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
    // Members are built in the order they are declared, so the harness must stay first: the host
    // object is created in the world it sets up.
    Testing::CoreHarness harness;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    // Frame in which a task reached the end of its wait.
    long long finishedAt = -1;
};

// The parameters are copied into the coroutine's own frame and so survive the wait. The long long
// behind the pointer is not, and must outlive the task.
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
        // The longest case takes 30 frames, so 40 leaves room and a wait that fails to resume
        // still ends the loop, with finishedAt at -1.
        for (int i = 0; i < 40 && finishedAt < 0; ++i) {
            // Set after nine frames and before the tenth step, so the predicate first sees it true
            // in frame 10.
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
    // 120 frames are two real seconds, four times what the real wait needs, while game time stands
    // still.
    harness.Step(120);
    EXPECT_EQ(gameDone, -1);
    EXPECT_GT(realDone, 0);
    Time::SetTimeScale(1);
    // Half a second is 30 frames; the 31st leaves a margin for rounding in the summed time.
    harness.Step(31);
    EXPECT_GT(gameDone, 0);
}

TEST_F(TaskTest, TaskDiesWithItsBehaviour) {
    int ticks = 0;
    // Coroutine lambdas here often take pointers as parameters instead of capturing. Captures live
    // in the lambda object and not in the coroutine's frame, so they are gone once that object is.
    auto counter = [](int* n) -> Task {
        for (;;) {
            ++*n;
            co_await Wait::NextFrame();
        }
    };
    host->StartTask(counter(&ticks));
    harness.Step(3);
    // The body counts before it waits: one tick inside StartTask and one in each of three frames
    // make four.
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
    // This counter waits before it counts, so two steps give 2. Switching the object back on does
    // not revive the stopped task, though a new one can be started.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(host->StartTask(counter(&ticks)).IsNone());
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsCaller) {
    std::vector<std::string> steps;
    // This lambda captures, so it has to be a named local that lives until the task is done.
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
    // No step has been made yet: both bodies already ran up to the inner wait inside StartTask.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    harness.Step(10);
    EXPECT_EQ(steps.back(), "outer end");
}

TEST_F(TaskTest, StoppingFromInsideAndStoppingByHandle) {
    int after = 0;
    auto selfStopping = [](Host* h, int* after) -> Task {
        // The task stops itself while its own code is running. A coroutine may be destroyed only
        // while suspended, so it still goes on to the next co_await, and there it ends.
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
    // 90 frames are 1.5 seconds, well past the one-second wait, so only the stop can have kept
    // done at -1.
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

namespace {
// Records how far each link of a chain of awaited tasks got.
struct Chain {
    std::vector<std::string> reached;

    Task Throwing() {
        reached.push_back("grandchild waits");
        co_await Wait::NextFrame();
        throw std::runtime_error("the varnish ran out");
    }
    Task Middle() {
        // The exception comes out of this co_await, so the line after it is not reached.
        co_await Throwing();
        reached.push_back("child went on");
    }
    Task Outer() {
        co_await Middle();
        reached.push_back("parent went on");
    }
    Task Catching() {
        try {
            co_await Middle();
        } catch (const std::runtime_error& e) {
            reached.push_back(std::string("caught: ") + e.what());
        }
        // The wait stands after the try block because C++ does not allow co_await inside a catch
        // handler. It also shows that the parent can still be suspended and resumed after a
        // failure.
        co_await Wait::NextFrame();
        reached.push_back("parent went on");
    }
};

TaskOf<int> CoinsAfter(int frames, int coins) {
    // With frames at 0 the loop is skipped and the task returns without waiting.
    for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
    co_return coins;
}

// The result can only be moved, so the value must pass to the awaiting task without a copy. The
// text is taken by value to stay valid across the wait.
TaskOf<std::unique_ptr<std::string>> Wrapped(std::string text) {
    co_await Wait::NextFrame();
    co_return std::make_unique<std::string>(std::move(text));
}
}  // namespace

TEST_F(TaskTest, AFailureEndsTheWholeChainAndIsLoggedOnce) {
    Testing::LogCapture log;
    Chain chain;
    long long sibling = -1;
    host->StartTask(chain.Outer());
    host->StartTask(WaitThen(Wait::Seconds(0.1f), &sibling));
    harness.Step(10);
    EXPECT_EQ(chain.reached, (std::vector<std::string>{"grandchild waits"}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("the varnish ran out"), std::string::npos);
    // The failure has to remove every link of the chain, and the sibling has finished after 6 of
    // the 10 frames, so nothing is left.
    EXPECT_EQ(TaskScheduler::Get().Count(), 0u);
    EXPECT_GT(sibling, 0) << "another chain goes on";
}

TEST_F(TaskTest, AParentMayCatchWhatItsChildThrewAndGoOn) {
    Testing::LogCapture log;
    Chain chain;
    host->StartTask(chain.Catching());
    harness.Step(5);
    EXPECT_EQ(chain.reached,
              (std::vector<std::string>{"grandchild waits", "caught: the varnish ran out", "parent went on"}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(TaskTest, AwaitedTasksGiveTheirValues) {
    int coins = 0;
    std::string text;
    long long doneAt = -1;
    auto parent = [](int* coins, std::string* text, long long* doneAt) -> Task {
        *coins = co_await CoinsAfter(3, 40);
        *coins += co_await CoinsAfter(0, 2);  // finishes without waiting: no frame is lost
        const std::unique_ptr<std::string> wrapped = co_await Wrapped("rose gold");
        *text = *wrapped;
        *doneAt = Time::frameCount();
    };
    const long long start = Time::frameCount();
    host->StartTask(parent(&coins, &text, &doneAt));
    harness.Step(6);
    EXPECT_EQ(coins, 42);
    EXPECT_EQ(text, "rose gold");
    // Three frames for the first coins, none for the second and one for the text: 3 + 0 + 1 = 4.
    EXPECT_EQ(doneAt - start, 4);
}

TEST_F(TaskTest, AFinishedTaskAnswersAtOnceEachTimeItIsAwaited) {
    std::vector<std::string> got;
    auto parent = [](std::vector<std::string>* got) -> Task {
        // Held in a variable so that the same task can be awaited twice; the second await must
        // give the stored value without costing a frame.
        TaskOf<int> coins = CoinsAfter(1, 7);
        const int first = co_await coins;
        const long long frame = Time::frameCount();
        const int second = co_await coins;
        got->push_back(std::to_string(first) + " " + std::to_string(second) +
                       (Time::frameCount() == frame ? " same frame" : " a frame later"));

        Chain chain;
        Task failed = chain.Throwing();
        // A failed task keeps its exception, so both rounds must throw it again.
        for (int round = 0; round < 2; ++round) {
            try {
                co_await failed;
            } catch (const std::runtime_error& e) {
                got->push_back(e.what());
            }
        }
    };
    host->StartTask(parent(&got));
    harness.Step(5);
    EXPECT_EQ(got, (std::vector<std::string>{"7 7 same frame", "the varnish ran out", "the varnish ran out"}));
}

TEST_F(TaskTest, StoppingAParentStopsAndFreesTheChildItAwaits) {
    // Its destructor clears the flag. As the child loops for ever, that can happen only when its
    // coroutine frame is destroyed, which makes the freeing visible to the test.
    struct Alive {
        bool* flag;
        ~Alive() { *flag = false; }
    };
    int childTicks = 0;
    bool childFrameAlive = false;
    auto child = [](int* ticks, bool* alive) -> Task {
        *alive = true;
        const Alive guard{alive};
        for (;;) {
            co_await Wait::NextFrame();
            ++*ticks;
        }
    };
    auto parent = [&child](int* ticks, bool* alive) -> Task { co_await child(ticks, alive); };
    const TaskHandle handle = host->StartTask(parent(&childTicks, &childFrameAlive));
    harness.Step(3);
    ASSERT_EQ(childTicks, 3);
    EXPECT_TRUE(childFrameAlive);
    host->StopTask(handle);
    harness.Step(3);
    EXPECT_EQ(childTicks, 3);
    EXPECT_FALSE(childFrameAlive);
}
