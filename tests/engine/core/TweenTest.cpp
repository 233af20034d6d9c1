/*
 * Checks the easing curves at sample points, then tweens running on real objects. A tween is
 * started by a static call and moves on with each harness step, 60 to the second, so a duration of
 * 1 is 60 frames and most checks look at the halfway frame and again after the end. Active tweens
 * are shared state: tests read ActiveCount and stop tweens by target. A tween without an ease of
 * its own uses the default, OutQuad, so tests that expect even progress set Linear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;

// The expected values follow from the powers: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375, OutQuart
// there is 1 - 0.75^4 = 0.68359375, and InOutQuad is 2 * 0.25^2 = 0.125.
TEST(Ease, SampledPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    const std::vector<Case> cases{
        {Ease::Linear, 0.25f, 0.25f},    {Ease::Linear, 0.5f, 0.5f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InQuad, 0.25f, 0.0625f},  {Ease::OutQuad, 0.5f, 0.75f},         {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::OutQuart, 0.25f, 0.68359375f}, {Ease::InOutQuad, 0.25f, 0.125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
    // The last three curves are checked only at their ends, which have to be 0 and 1 for a tween
    // to start and stop on its values.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::OutQuart, Ease::OutBack, Ease::OutBounce,
                   Ease::OutElastic}) {
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-5);
    }
}

namespace {
struct TweenTest : ::testing::Test {
    // Declared first so that it is built before the object below is created.
    Testing::CoreHarness harness;
    GameObject* go = GameObject::Create("Target");
    Transform* t = go->transform();
};
}  // namespace

TEST_F(TweenTest, LocalMoveFollowsTheEaseAndEndsExactly) {
    Tween::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    harness.Step(30);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3);
    // 70 frames in all, ten more than the tween lasts: it must stop on 10 without overshooting.
    harness.Step(40);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsProjectWide) {
    EXPECT_EQ(Tween::DefaultEase(), Ease::OutQuad);
    Tween::LocalMoveX(t, 1, 1.0f);
    harness.Step(30);
    // Half the time under OutQuad is 1 - 0.5^2 = 0.75 of the way.
    EXPECT_NEAR(t->localPosition().x, 0.75f, 1e-3);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfTheObject) {
    Tween::LocalMove(t, {5, 5, 0}, 1);
    Tween::Scale(t, 2.0f, 1);
    GameObject* other = GameObject::Create("Other");
    Tween::LocalMove(other->transform(), {1, 0, 0}, 1);
    harness.Step(10);
    // The tweens were made on the transform, yet killing by its object finds both. The other
    // object's tween is left to finish.
    EXPECT_EQ(Tween::Kill(go), 2);
    const Vec3 frozen = t->localPosition();
    harness.Step(60);
    EXPECT_EQ(t->localPosition(), frozen);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 1);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    bool completed = false;
    Tween::LocalMove(t, {3, 0, 0}, 1).OnComplete([&] { completed = true; });
    // No step is made, so both the end value and the callback must come from within Kill.
    Tween::Kill(t, true);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    GameObject* other = GameObject::Create("Yoyo");
    Tween::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Tween::LocalMoveX(other->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    harness.Step(45);  // 0.75 s: the middle of the second loop
    // A quarter second into a half-second loop. Restart is going up from 0 and Yoyo down from 1,
    // so they meet at 0.5; only the end below tells them apart.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-3);
    EXPECT_NEAR(other->transform()->localPosition().x, 0.5f, 1e-3);
    harness.Step(20);
    EXPECT_FLOAT_EQ(t->localPosition().x, 1);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 0) << "two yo-yo legs come back to the start";

    Tween::LocalMoveX(t, 2, 0.1f).SetLoops(-1, LoopType::Yoyo);
    harness.Step(600);
    EXPECT_EQ(Tween::ActiveCount(), 1u) << "infinite loops never complete";
}

TEST_F(TweenTest, CompletionCallbacksFireInOrderOfFinishing) {
    std::vector<std::string> done;
    Tween::DelayedCall(0.5f, [&] { done.push_back("half"); });
    Tween::LocalMoveX(t, 1, 0.2f).OnComplete([&] { done.push_back("short"); });
    Tween::LocalMoveY(t, 1, 0.2f).SetDelay(0.5f).OnComplete([&] { done.push_back("delayed"); });
    harness.Step(60);
    // The finishing times are 0.2 s, 0.5 s and 0.5 + 0.2 = 0.7 s, which is not the order in which
    // they were started.
    EXPECT_EQ(done, (std::vector<std::string>{"short", "half", "delayed"}));
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    bool completed = false;
    Tween::LocalMove(t, {1, 1, 0}, 0.5f).OnComplete([&] { completed = true; });
    GameObject::Destroy(go);
    harness.Step(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* other = GameObject::Create("Real");
    Tween::LocalMoveX(t, 1, 0.5f);
    Tween::LocalMoveX(other->transform(), 1, 0.5f).SetUnscaled();
    Time::SetTimeScale(0);
    harness.Step(60);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    EXPECT_FLOAT_EQ(other->transform()->localPosition().x, 1);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to 1.
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, RotationShortestWayOrFullTurns) {
    t->SetLocalEulerAngles({0, 0, 350});
    Tween::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    harness.Step(30);
    // The short way is 20 degrees forward, so halfway is 350 + 10 = 360. The angle is read back as
    // it stands, not wrapped to 0.
    EXPECT_NEAR(t->localEulerAngles().z, 360, 1e-2) << "350 -> 10 goes forward through 360";
    harness.Step(40);

    GameObject* spinner = GameObject::Create("Spinner");
    // FastBeyond360 keeps the full turns: 720 would otherwise be the same direction as 0 and leave
    // nothing to turn.
    Tween::LocalRotate(spinner->transform(), {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    harness.Step(30);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 360, 1e-2);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tween::LocalMoveX(t, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    harness.Step(10);
    // Ten frames are within the 30-frame delay, so the tween has not begun and must take 5, not 0,
    // as its start.
    t->SetLocalPosition({5, 0, 0});
    harness.Step(35);  // the tween has begun from 5 and is a third of the way along
    EXPECT_GT(t->localPosition().x, 5);
    EXPECT_LT(t->localPosition().x, 10);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextStep) {
    bool completed = false;
    Tween::Scale(t, 3.0f, 0).OnComplete([&] { completed = true; });
    harness.Step();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t->localScale().x, 3);
}

TEST_F(TweenTest, GenericToWithGetterAndSetter) {
    Color c = Color::White();
    // The tween knows nothing of the colour: it reads and writes through the two lambdas. From
    // opaque white to all zeros, each channel is at 0.5 halfway.
    Tween::To<Color>([&c] { return c; }, [&c](Color v) { c = v; }, Color(0, 0, 0, 0), 1).SetEase(Ease::Linear);
    harness.Step(30);
    EXPECT_NEAR(c.r, 0.5f, 1e-3);
    EXPECT_NEAR(c.a, 0.5f, 1e-3);
}
