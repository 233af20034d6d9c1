/*
 * Runs the single Box2D world and turns its sensor contacts into trigger calls on behaviours.
 * Simulate copies moved transforms into Box2D, steps it and writes the results back. DeliverEvents
 * then compares the touching trigger pairs with those of the previous delivery and sends the exits
 * before the enters. Pairs hold object ids rather than pointers, and each id is looked up again
 * just before use, because handlers can destroy objects in between.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <iterator>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

// The index takes the high 32 bits and the generation the low 32, so index 3 with generation 2
// gives 0x0000000300000002, and FromKey gets both back.
std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
ObjectId FromKey(std::uint64_t key) { return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)}; }

template <class T>
T* FindAs(ObjectId id) {
    return dynamic_cast<T*>(Object::Find(id));
}

// A collider whose object is being destroyed has left the game as far as its neighbours can tell.
Collider2D* LiveCollider(ObjectId id) {
    Collider2D* c = FindAs<Collider2D>(id);
    // Enabled state is not tested here, so an exit can still reach a collider that was merely
    // switched off.
    return c && c->gameObject() && !c->gameObject()->isDestroying() ? c : nullptr;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() { return SubsystemSlot<PhysicsWorld>::Get(); }

SubsystemEntry PhysicsWorld::Subsystem() { return SubsystemSlot<PhysicsWorld>::Entry("physics"); }

// Bodies still alive (their objects outlive the world only in tests) let go of theirs first.
PhysicsWorld::~PhysicsWorld() { Reset(); }

b2World& PhysicsWorld::world() {
    if (!b2world) {
        b2world = std::make_unique<b2World>(b2Vec2(gravityValue.x, gravityValue.y));
        // Flakes rest with no gravity while a static drill is moved into them; a sleeping body would
        // never notice. The game has few bodies, so nobody sleeps.
        b2world->SetAllowSleeping(false);
    }
    return *b2world;
}

std::uintptr_t PhysicsWorld::Pack(ObjectId id) { return static_cast<std::uintptr_t>(Key(id)); }
ObjectId PhysicsWorld::Unpack(std::uintptr_t value) { return FromKey(static_cast<std::uint64_t>(value)); }

// These lists own nothing: a component must take itself out before it dies, or Simulate and Reset
// would follow a dangling pointer.
void PhysicsWorld::AddBody(Rigidbody2D* body) { bodies.push_back(body); }
void PhysicsWorld::RemoveBody(Rigidbody2D* body) { std::erase(bodies, body); }
void PhysicsWorld::AddCollider(Collider2D* collider) { colliders.push_back(collider); }
void PhysicsWorld::RemoveCollider(Collider2D* collider) { std::erase(colliders, collider); }

void PhysicsWorld::SetGravity(Vec2 value) {
    gravityValue = value;
    if (b2world) b2world->SetGravity(b2Vec2(value.x, value.y));
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 worldPoint) const {
    for (Collider2D* c : colliders)
        if (c->OverlapPoint(worldPoint)) return c;
    return nullptr;
}

std::vector<PhysicsWorld::Pair> PhysicsWorld::TouchingTriggerPairs() const {
    std::vector<Pair> pairs;
    if (!b2world) return pairs;
    for (b2Contact* contact = b2world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) continue;
        std::uint64_t ka = a->GetUserData().pointer, kb = b->GetUserData().pointer;
        if (ka == kb) continue;
        // The smaller key goes first, so a contact seen as (7, 4) and one seen as (4, 7) count as
        // the same pair.
        if (ka > kb) std::swap(ka, kb);
        pairs.emplace_back(ka, kb);
    }
    // Sorting serves both unique, which drops only adjacent repeats, and the set differences in
    // DeliverEvents. Two colliders with several fixtures can share more than one contact, yet must
    // give one event.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    Simulate(dt);
    DeliverEvents();
}

void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0) return;
    // Hooks below may add or remove components: walk copies.
    for (Rigidbody2D* body : std::vector<Rigidbody2D*>(bodies)) body->PullTransform();
    for (Collider2D* collider : std::vector<Collider2D*>(colliders)) collider->PullTransform();
    world().Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Rigidbody2D* body : std::vector<Rigidbody2D*>(bodies)) body->PushTransform();
}

void PhysicsWorld::DeliverEvents() {
    // Events are pulled once, after the step, and delivered outside Box2D: a handler may destroy
    // anything, including the world's bodies.
    std::vector<Pair> now = TouchingTriggerPairs();
    std::vector<Pair> entered, exited;
    // If touching holds pairs P and Q and now holds Q and R, entered gets R, exited gets P, and Q
    // causes no call.
    std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(entered));
    std::set_difference(touching.begin(), touching.end(), now.begin(), now.end(), std::back_inserter(exited));
    // Stored before any handler runs: if one calls Reset, the cleared list must not be filled
    // again with old pairs.
    touching = std::move(now);
    for (const Pair& pair : exited) Deliver(pair, false);
    for (const Pair& pair : entered) Deliver(pair, true);
}

void PhysicsWorld::Deliver(const Pair& pair, bool enter) {
    const ObjectId a = FromKey(pair.first), b = FromKey(pair.second);
    Collider2D* ca = LiveCollider(a);
    Collider2D* cb = LiveCollider(b);
    if (!ca || !cb) return;
    // Both object ids are read up front, since a handler in the first Send may destroy either
    // collider.
    const ObjectId objectA = ca->gameObject()->id(), objectB = cb->gameObject()->id();
    Send(objectA, b, enter);
    Send(objectB, a, enter);
}

void PhysicsWorld::Send(ObjectId receiver, ObjectId other, bool enter) {
    auto* object = FindAs<GameObject>(receiver);
    if (!object) return;
    // Handlers may change the component list, so the calls walk separate handles; a behaviour
    // destroyed by an earlier handler reads as null and is skipped.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : object->components())
        if (auto* behaviour = CastComponent<Behaviour>(component.get())) targets.emplace_back(behaviour);
    for (const Ref<Behaviour>& target : targets) {
        Behaviour* behaviour = target.Get();
        Collider2D* collider = LiveCollider(other);
        if (!behaviour || !collider || !behaviour->gameObject() || behaviour->gameObject()->isDestroying()) continue;
        if (enter)
            behaviour->OnTriggerEnter2D(*collider);
        else
            behaviour->OnTriggerExit2D(*collider);
    }
}

void PhysicsWorld::Reset() {
    // Components let go of their bodies and fixtures first, because destroying the b2World frees
    // them all.
    for (Rigidbody2D* body : bodies) body->Forget();
    for (Collider2D* collider : colliders) collider->Forget();
    bodies.clear();
    colliders.clear();
    touching.clear();
    b2world.reset();
    gravityValue = Physics2D::DEFAULT_GRAVITY;
}

}  // namespace Engine
