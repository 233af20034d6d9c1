/*
 * Checks how rigid bodies move and how they stay in step with transforms and colliders. Most tests
 * advance physics by hand with Steps, at 0.02 seconds a step, and compare with the formulas of
 * motion; one drives it through the frame loop to see the effect of the time scale. Positions
 * travel both ways: a step writes the body's motion to the transform, and a transform set by code
 * is taken over by the body at the next step.
 */
#include "PhysicsFixture.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

TEST_F(PhysicsTest, ImpulseChangesVelocityByItsOverMass) {
    struct Case {
        float mass;
        Vec2 expectedVelocity;
    };
    for (const Case& c : {Case{1, {4, 4}}, Case{2, {2, 2}}, Case{0.5f, {8, 8}}}) {
        SCOPED_TRACE(c.mass);
        GameObject* ball = Ball(0);
        auto* body = ball->GetComponent<Engine::Rigidbody2D>();
        // Without gravity the velocity stays as the impulse set it, so after one second the
        // distance travelled equals the velocity: 4 / 0.5 = 8 for the lightest ball.
        body->SetGravityScale(0);
        body->SetMass(c.mass);  // whatever the shape's area
        body->AddForce({4, 4}, Engine::ForceMode2D::Impulse);
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity.x, 1e-4f);
        EXPECT_NEAR(body->velocity().y, c.expectedVelocity.y, 1e-4f);
        Steps(50);  // one second
        EXPECT_NEAR(ball->transform()->position().x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(ball->transform()->position().y, c.expectedVelocity.y, 1e-3f);
        // The next case needs an empty world, or its ball would start next to this one.
        Engine::World::Get().Reset();
        Engine::Physics2D::Reset();
    }
}

TEST_F(PhysicsTest, TimeScaleZeroRunsNoFixedStepsSoBodiesFreeze) {
    Engine::FrameLoop loop(Engine::Clock::Virtual());
    // Physics moves in this loop only through this hook, so no fixed step means no motion.
    loop.AddHook(Engine::FramePhase::FixedStep, [] { Engine::Physics2D::Step(Engine::Time::fixedDeltaTime()); });
    GameObject* ball = Ball(0);
    auto* body = ball->GetComponent<Engine::Rigidbody2D>();

    Engine::Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) loop.RunFrame();
    EXPECT_EQ(ball->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(body->velocity(), Vec2(0, 0));

    Engine::Time::SetTimeScale(1);
    for (int i = 0; i < 30; ++i) loop.RunFrame();  // half a second of falling
    // Half a second gives about -1.23. Had the 60 frozen frames been saved up and run now, the
    // fall would last 1.5 seconds and reach about -11. The tolerance of 0.1 is about one step's
    // travel at the final speed.
    EXPECT_NEAR(ball->transform()->position().y, -0.5f * 9.81f * 0.25f, 0.1f);
}

TEST_F(PhysicsTest, CodeMovingTheTransformMovesTheBody) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({1, 1, 0});
    GameObject* ball = Ball(0);
    // With false the ball keeps its local (0, 0), so under the parent its world position becomes
    // (1, 1).
    ball->transform()->SetParent(parent->transform(), false);
    auto* body = ball->GetComponent<Engine::Rigidbody2D>();
    body->SetGravityScale(0);
    Steps(1);
    EXPECT_EQ(body->position(), Vec2(1, 1)) << "world position, through the parent";

    ball->transform()->SetPosition({2, 3, 5});
    Steps(1);
    EXPECT_EQ(body->position(), Vec2(2, 3));
    EXPECT_EQ(ball->transform()->position(), Vec3(2, 3, 5)) << "depth is left alone";
}

TEST_F(PhysicsTest, GravityIsConfigurable) {
    EXPECT_EQ(Engine::Physics2D::gravity(), Vec2(0, -9.81f));
    Engine::Physics2D::SetGravity({1, 0});
    GameObject* ball = Ball(0);
    Steps(50);
    // Half of 1 * 1 squared is 0.5. Adding velocity before position in each of the 50 steps gives
    // 0.51, hence the tolerance.
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 0.02f);
    EXPECT_NEAR(ball->transform()->position().y, 0, 1e-5f);
}

TEST_F(PhysicsTest, OverlapPointFindsTheColliderUnderAPoint) {
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({1, 1, 0});
    auto* collider = box->AddComponent<Engine::BoxCollider2D>();
    // The box spans 0.5 to 1.5 on both axes, so (1.4, 0.6) is inside and x 1.6 is outside.
    EXPECT_EQ(Engine::Physics2D::OverlapPoint({1.4f, 0.6f}), collider);
    EXPECT_EQ(Engine::Physics2D::OverlapPoint({1.6f, 1}), nullptr);
    box->transform()->SetPosition({3, 3, 0});  // no step since: the test still sees it moved
    EXPECT_TRUE(collider->OverlapPoint({3.2f, 3.2f}));
    collider->SetEnabled(false);
    EXPECT_EQ(Engine::Physics2D::OverlapPoint({3.2f, 3.2f}), nullptr);
}

TEST_F(PhysicsTest, ABodyAddedAfterItsColliderCarriesIt) {
    GameObject* ball = GameObject::Create("Ball");
    auto* collider = ball->AddComponent<Engine::CircleCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    auto* body = ball->AddComponent<Engine::Rigidbody2D>();
    EXPECT_EQ(collider->attachedRigidbody(), body);
    Steps(10);
    EXPECT_LT(ball->transform()->position().y, 0);
    // Removes only the body; the object and its collider stay.
    Engine::GameObject::DestroyImmediate(body);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(Engine::Physics2D::OverlapPoint(ball->transform()->position().XY()), collider) << "static again";
}

}  // namespace
}  // namespace EngineTest
