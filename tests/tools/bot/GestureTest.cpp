/*
 * Plays scripted pointer gestures against a bare engine harness and checks the events that reach
 * the input system, with their frame numbers. A helper steps gesture and harness together while an
 * observer records events, and the tests then compare kinds, counts and frame distances.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "tests/support/CoreHarness.h"
#include "tools/bot/Gesture.h"

namespace {
using Engine::Input;
using Kind = Engine::PointerEvent::Kind;

struct Applied {
    std::uint64_t frame;
    Kind kind;
};

// Runs the gesture one step a frame, as the autoplayer does, and lists what the frames applied.
std::vector<Applied> Play(Bot::Gesture& g, Testing::CoreHarness& harness, int maxFrames = 200) {
    std::vector<Applied> seen;
    // The observer writes into a local vector, so it has to be removed before this function
    // returns.
    Input::SetObserver([&seen](std::uint64_t frame, const Engine::PointerEvent& e) {
        seen.push_back({frame, e.kind});
    });
    for (int i = 0; i < maxFrames && g.Step(); ++i) harness.Step();
    // The loop ends without a frame when Step returns false; this one applies whatever that last
    // call queued.
    harness.Step();
    Input::SetObserver(nullptr);
    return seen;
}
}  // namespace

TEST(Gesture, ATapPressesForOneFrameAndAMoveIsSpreadOverItsFrames) {
    Testing::CoreHarness harness;
    Bot::Gesture g;
    g.Tap({10, 10}).Wait(3).Press({0, 0}).MoveTo({100, 0}, 4).Release();
    const std::vector<Applied> seen = Play(g, harness);
    ASSERT_EQ(seen.size(), 3u + 2u + 4u + 1u);  // move+down and up, move+down, four moves, up
    EXPECT_EQ(seen[1].kind, Kind::Down);
    EXPECT_EQ(seen[2].kind, Kind::Up);
    EXPECT_EQ(seen[2].frame, seen[1].frame + 1) << "held for one frame";
    EXPECT_EQ(seen[4].frame, seen[2].frame + 4) << "three frames of waiting after the tap";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(seen[5 + static_cast<std::size_t>(i)].frame, seen[4].frame + 1 + i);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Gesture, AHoldLastsUntilItsConditionAndAStoppedGestureLiftsTheFinger) {
    Testing::CoreHarness harness;
    int frames = 0;
    Bot::Gesture hold;
    hold.Press({5, 5}).WaitUntil([&frames] { return ++frames > 20; }, 1000).Release();
    std::vector<Applied> seen = Play(hold, harness);
    // Move, down and up: holding still adds no events.
    ASSERT_EQ(seen.size(), 3u);
    // The condition first holds on its 21st call, hence the window of 20 to 24 frames.
    EXPECT_GE(seen[2].frame - seen[1].frame, 20u);
    EXPECT_LT(seen[2].frame - seen[1].frame, 25u);

    // A rub planned for far longer, stopped half-way: the finger comes up at once, where it is.
    int steps = 0;
    Bot::Gesture rub;
    // The move covers 5 units a frame, so stopping at the 11th check leaves the pointer near 50,
    // well short of 500.
    rub.Press({0, 0}).MoveTo({500, 0}, 100).Release().StopWhen([&steps] { return ++steps > 10; });
    seen = Play(rub, harness);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().kind, Kind::Up);
    EXPECT_LT(seen.size(), 20u);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_LT(Input::mousePosition().x, 100.0f);
}
