/*
 * Checks when trigger events arrive, who hears them and what handlers may do during delivery. Most
 * tests put a ball in or above a zone, run a few steps and compare the recorded event lists. Two
 * behaviours defined here act from inside the handler: one disables its own collider and throws
 * its body, the other destroys an object. Loops over cases reset the world and physics after each
 * round, so that no object is left to trigger in the next.
 */
#include <functional>

#include "PhysicsFixture.h"

namespace EngineTest {
namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, FallingBodyEntersThenExitsATaggedZone) {
    auto* zoneLog = Zone(0)->AddComponent<TriggerLog>();
    auto* ballLog = Ball(1)->AddComponent<TriggerLog>();

    // The zone's top is at 0.25 and the ball's radius is 0.1, so they touch after a fall of 0.65,
    // which takes about 0.36 seconds. The contact then lasts several steps but gives a single
    // enter.
    Steps(20);  // touching from about step 18
    EXPECT_EQ(zoneLog->events, Strings{"enter:Flake"});
    EXPECT_EQ(ballLog->events, Strings{"enter:Zone"});

    Steps(20);  // clear of it from about step 27
    EXPECT_EQ(zoneLog->events, (Strings{"enter:Flake", "exit:Flake"}));
    EXPECT_EQ(ballLog->events, (Strings{"enter:Zone", "exit:Zone"}));
}

TEST_F(PhysicsTest, EveryBehaviourOfBothObjectsHearsTheEnter) {
    GameObject* zone = Zone(0);
    auto* first = zone->AddComponent<TriggerLog>();
    auto* second = zone->AddComponent<TriggerLog>();
    second->SetEnabled(false);  // triggers reach disabled behaviours too, as on the phone
    // Starts overlapping the zone, whose top is at 0.25, so one step is enough.
    Ball(0.2f);
    Steps(1);
    EXPECT_EQ(first->events, Strings{"enter:Flake"});
    EXPECT_EQ(second->events, Strings{"enter:Flake"});
}

TEST_F(PhysicsTest, SwitchedOffPartsTriggerNothing) {
    struct Case {
        const char* name;
        // Receives both objects, so a case can switch off a part of either.
        std::function<void(GameObject* zone, GameObject* ball)> switchOff;
    };
    const Case cases[] = {
        {"zone collider disabled",
         [](GameObject* zone, GameObject*) { zone->GetComponent<Engine::Collider2D>()->SetEnabled(false); }},
        {"ball collider disabled",
         [](GameObject*, GameObject* ball) { ball->GetComponent<Engine::Collider2D>()->SetEnabled(false); }},
        {"ball not simulated",
         [](GameObject*, GameObject* ball) { ball->GetComponent<Engine::Rigidbody2D>()->SetSimulated(false); }},
        {"zone object inactive", [](GameObject* zone, GameObject*) { zone->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* zone = Zone(0);
        GameObject* ball = Ball(1);
        auto* zoneLog = zone->AddComponent<TriggerLog>();
        auto* ballLog = ball->AddComponent<TriggerLog>();
        c.switchOff(zone, ball);
        // Long enough to fall right through the zone, so with all parts on, both logs would hold
        // an enter and an exit.
        Steps(40);
        EXPECT_TRUE(zoneLog->events.empty());
        EXPECT_TRUE(ballLog->events.empty());
        Engine::World::Get().Reset();
        Engine::Physics2D::Reset();
    }
}

TEST_F(PhysicsTest, DisablingATouchingColliderEndsTheContact) {
    auto* zoneLog = Zone(0)->AddComponent<TriggerLog>();
    GameObject* ball = Ball(0);
    // Keeps the ball inside the zone, so the exit can only come from disabling its collider.
    ball->GetComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    Steps(2);
    ball->GetComponent<Engine::Collider2D>()->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(zoneLog->events, (Strings{"enter:Flake", "exit:Flake"}));
}

// A resting flake knocked off by a drill that code drags over it: the flake disables its own
// collider on the first touch (so it counts once), then flies off.
class Flake : public TriggerLog {
public:
    int removals = 0;
    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        // Writes the event down before the checks below, so the log also holds touches that are
        // not counted.
        TriggerLog::OnTriggerEnter2D(other);
        auto* shape = GetComponent<Engine::PolygonCollider2D>();
        // Only a drill counts, and only while the collider is on. Disabling it on the next line
        // makes any repeated enter stop here.
        if (!other.CompareTag("Drill") || !shape->enabled()) return;
        shape->SetEnabled(false);
        ++removals;
        auto* body = GetComponent<Engine::Rigidbody2D>();
        body->SetGravityScale(5);
        body->AddForce({4, 4}, Engine::ForceMode2D::Impulse);
    }
};

TEST_F(PhysicsTest, StaticColliderMovedByCodeKnocksOffARestingFlake) {
    GameObject* flakeObject = GameObject::Create("Flake");
    auto* body = flakeObject->AddComponent<Engine::Rigidbody2D>();
    body->SetGravityScale(0);
    auto* shape = flakeObject->AddComponent<Engine::PolygonCollider2D>();
    shape->SetPoints({{-0.2f, -0.1f}, {0.2f, -0.15f}, {0.25f, 0.1f}, {0, 0.2f}, {-0.2f, 0.1f}});
    shape->SetIsTrigger(true);
    auto* flake = flakeObject->AddComponent<Flake>();

    GameObject* drill = GameObject::Create("Drill");
    drill->SetTag("Drill");
    // The drill's radius is 0.3, so at x 3 it is far from the flake, whose right edge is at 0.25.
    // It has no body and moves only when the test sets its transform.
    drill->transform()->SetPosition({3, 0, 0});
    drill->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);

    Steps(10);
    EXPECT_TRUE(flake->events.empty());
    EXPECT_EQ(flakeObject->transform()->position(), Engine::Vec3(0, 0, 0)) << "gravity scale 0 keeps it resting";

    // Puts the drill right over the flake in one jump, without passing through the space between.
    drill->transform()->SetPosition({0.1f, 0, 0});
    Steps(1);
    EXPECT_EQ(flake->events, Strings{"enter:Drill"});
    EXPECT_EQ(flake->removals, 1);

    drill->transform()->SetPosition({-0.1f, 0.1f, 0});
    // Half a second, so getting past x 1.5 takes an average speed of more than 3 units a second to
    // the right.
    Steps(25);
    EXPECT_EQ(flake->removals, 1) << "a disabled collider cannot be touched again";
    EXPECT_GT(flakeObject->transform()->position().x, 1.5f) << "the impulse threw it to the right";
}

// A zone that destroys what enters it, or itself, in the middle of the event delivery.
class Destroyer : public Engine::Behaviour {
public:
    // Immediate destruction takes effect inside the handler; the other two only queue the object
    // until FlushDestroys runs.
    enum class Mode { OtherNow, OtherAtEndOfFrame, SelfAtEndOfFrame } mode = Mode::OtherNow;
    int* enters = nullptr;  // outlives the behaviour, which may be gone when the test looks
    void OnTriggerEnter2D(Engine::Collider2D& other) override {
        ++*enters;
        // After this the other collider is gone. The conditions below look only at the mode, so
        // they do not touch it.
        if (mode == Mode::OtherNow) GameObject::DestroyImmediate(other.gameObject());
        if (mode == Mode::OtherAtEndOfFrame) GameObject::Destroy(other.gameObject());
        if (mode == Mode::SelfAtEndOfFrame) GameObject::Destroy(gameObject());
    }
};

TEST_F(PhysicsTest, DestroyingObjectsInsideTheEnterHandlerIsSafe) {
    for (auto mode :
         {Destroyer::Mode::OtherNow, Destroyer::Mode::OtherAtEndOfFrame, Destroyer::Mode::SelfAtEndOfFrame}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameObject* zone = Zone(0);
        auto* destroyer = zone->AddComponent<Destroyer>();
        destroyer->mode = mode;
        int enters = 0;
        // The counter is a local of this round, and the behaviour that writes to it is removed by
        // the reset at the end of the round.
        destroyer->enters = &enters;
        // A Ref tests false once its object is destroyed, so it can still be asked afterwards,
        // unlike a plain pointer.
        Engine::Ref<GameObject> zoneRef = zone;
        // Two balls in the zone at once: the second pair is delivered after the first was destroyed.
        Engine::Ref<GameObject> first = Ball(0.1f, "A");
        Engine::Ref<GameObject> second = Ball(-0.1f, "B");
        // Gives the balls handlers of their own, so delivery has a receiver on both sides of each
        // pair.
        first->AddComponent<TriggerLog>();
        second->AddComponent<TriggerLog>();

        Steps(1);
        // Carries out the queued destructions, as the end of a frame would. The further steps then
        // show whether any event still arrives for objects that are gone.
        Engine::World::Get().FlushDestroys();
        Steps(3);
        Engine::World::Get().FlushDestroys();

        if (mode == Destroyer::Mode::SelfAtEndOfFrame) {
            EXPECT_FALSE(zoneRef);
            EXPECT_EQ(enters, 1) << "an object queued for destruction hears no more events";
            // The zone removed only itself, so both balls remain.
            EXPECT_TRUE(first && second);
        } else {
            EXPECT_TRUE(zoneRef);
            EXPECT_EQ(enters, 2);
            EXPECT_FALSE(first);
            EXPECT_FALSE(second);
        }
        Engine::World::Get().Reset();
        Engine::Physics2D::Reset();
    }
}

}  // namespace
}  // namespace EngineTest
