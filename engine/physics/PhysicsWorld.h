#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Subsystem.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"

class b2World;

namespace Engine {

class Collider2D;
class Rigidbody2D;

// The one Box2D world behind Physics2D, and the components that have something in it. Internal to
// the physics module.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    static SubsystemEntry Subsystem();
    ~PhysicsWorld();

    b2World& world();
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);

    // Simulate and then DeliverEvents.
    void Step(float dt);
    // Moves the bodies by one step.
    void Simulate(float dt);
    // Sends the trigger enters and exits the last step caused.
    void DeliverEvents();
    void Reset();
    Vec2 gravity() const { return gravityValue; }
    void SetGravity(Vec2 value);
    Collider2D* OverlapPoint(Vec2 worldPoint) const;

    // Fixture user data carries the collider's id, never a pointer: a stale contact then finds nothing.
    static std::uintptr_t Pack(ObjectId id);
    static ObjectId Unpack(std::uintptr_t value);

private:
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    friend class SubsystemSlot<PhysicsWorld>;
    PhysicsWorld() = default;
    std::vector<Pair> TouchingTriggerPairs() const;
    static void Deliver(const Pair& pair, bool enter);
    static void Send(ObjectId receiver, ObjectId other, bool enter);

    std::unique_ptr<b2World> b2world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Pair> touching;       // sorted
    Vec2 gravityValue{0.0f, -9.81f};  // Physics2D::DEFAULT_GRAVITY
};

}  // namespace Engine
