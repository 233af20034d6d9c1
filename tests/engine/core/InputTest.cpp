/*
 * Checks how queued pointer events turn into the button state and position that game code reads
 * during a frame. Queued events take effect at the next step of the harness, and the down and up
 * flags last for that frame alone.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;
using Kind = PointerEvent::Kind;

TEST(Input, DownAndUpHoldForExactlyOneFrame) {
    Testing::CoreHarness harness;
    Input::Queue({Kind::Down, {100, 200}});
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
    harness.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Queue({Kind::Move, {150, 220}});
    Input::Queue({Kind::Up, {160, 230}});
    // Both events are handled in this one step, so the position is that of the Up, the later of
    // the two.
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{160, 230}));
    harness.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(Input, TapInsideOneFrameReportsBoth) {
    Testing::CoreHarness harness;
    Input::Queue({Kind::Down, {10, 10}});
    Input::Queue({Kind::Up, {10, 10}});
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Both flags are set, yet the button does not count as held, because the release came last.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Input, SecondFingerIgnoredWithMultiTouchOff) {
    Testing::CoreHarness harness;
    Input::SetMultiTouchEnabled(false);
    // The third value tells fingers apart. Finger 1 is first down and so owns the pointer.
    Input::Queue({Kind::Down, {10, 10}, 1});
    harness.Step();
    Input::Queue({Kind::Down, {500, 500}, 2});
    Input::Queue({Kind::Move, {600, 600}, 2});
    Input::Queue({Kind::Up, {600, 600}, 2});
    // The second finger's down, move and up must all be dropped. Letting just the up through would
    // release the first finger's press.
    harness.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 10}));
    Input::Queue({Kind::Up, {12, 12}, 1});
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(Input, ReleaseAllLiftsAHeldPointer) {
    Testing::CoreHarness harness;
    Input::Queue({Kind::Down, {10, 10}});
    harness.Step();
    // No Up event is queued here. The release still shows as an ordinary button-up in the next
    // frame.
    Input::ReleaseAll();
    harness.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
