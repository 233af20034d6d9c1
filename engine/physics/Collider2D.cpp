/*
 * Keeps an object's Box2D fixtures in step with its components, attaching on enable and detaching
 * on disable. The fixtures live either on the body of a Rigidbody2D or on a static body created
 * here, and a non-null ownBody marks the second case. PhysicsWorld calls PullTransform before a
 * step to pick up moves and scale changes made by code.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {
constexpr float DENSITY = 1.0f;  // only the shape of the mass matters: bodies set their own mass
constexpr float FRICTION = 0.4f;
}  // namespace

Collider2D::~Collider2D() {
    // Hooks normally detach us first; this covers a component freed without them.
    if (attached && ownBody) {
        PhysicsWorld::Get().RemoveCollider(this);
        PhysicsWorld::Get().world().DestroyBody(ownBody);
    } else if (attached) {
        PhysicsWorld::Get().RemoveCollider(this);
    }
}

void Collider2D::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    for (b2Fixture* fixture : fixtures) fixture->SetSensor(value);
}

void Collider2D::SetOffset(Vec2 value) {
    shapeOffset = value;
    Rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    // Comparing bodies rules out a Rigidbody2D that got its body after this collider had attached
    // elsewhere.
    return body && attached && targetBody == body->body ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!attached || !transform()) return false;
    // Test against where the object is now, not where the last step left it: a pointer press
    // right after code moved the object must find it there.
    const Vec3 position = transform()->position();
    // The scale is absent here because the shapes already contain it.
    const b2Transform xf(b2Vec2(position.x, position.y), b2Rot(transform()->rotationZ() * DEG_TO_RAD));
    for (const b2Fixture* fixture : fixtures)
        if (fixture->GetShape()->TestPoint(xf, b2Vec2(worldPoint.x, worldPoint.y))) return true;
    return false;
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }

void Collider2D::Rebuild() {
    // A detached collider needs no work: the next Attach reads the new values.
    if (!attached) return;
    Detach();
    Attach();
}

void Collider2D::Attach() {
    if (attached || !gameObject()) return;
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    const Vec3 position = transform()->position();
    const float rotationZ = transform()->rotationZ();
    // A Rigidbody2D that has no body yet is treated like none, and the collider gets a static
    // body.
    if (body && body->body) {
        targetBody = body->body;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(position.x, position.y);
        def.angle = rotationZ * DEG_TO_RAD;
        ownBody = targetBody = PhysicsWorld::Get().world().CreateBody(&def);
    }
    builtScale = transform()->lossyScale();
    syncedPosition = position;
    syncedRotation = rotationZ;
    attached = true;
    // targetBody must be set by now, since AddShape drops shapes without one.
    BuildShapes({builtScale.x, builtScale.y});
    PhysicsWorld::Get().AddCollider(this);
    // Box2D recomputes a body's mass when a fixture with density is added, so the body's own mass
    // has to be applied again.
    if (body && targetBody == body->body) body->ApplyMass();
}

void Collider2D::Detach() {
    if (!attached) return;
    PhysicsWorld::Get().RemoveCollider(this);
    // Destroying our own body frees its fixtures with it; on a shared body only ours may go.
    if (ownBody) {
        PhysicsWorld::Get().world().DestroyBody(ownBody);
    } else {
        for (b2Fixture* fixture : fixtures) targetBody->DestroyFixture(fixture);
    }
    fixtures.clear();
    // Noted before ownBody is cleared below.
    const bool onBody = !ownBody;
    ownBody = targetBody = nullptr;
    attached = false;
    if (onBody)
        if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) body->ApplyMass();
}

// Drops the pointers without calling Box2D, for PhysicsWorld::Reset, which frees the bodies
// itself.
void Collider2D::Forget() {
    fixtures.clear();
    ownBody = targetBody = nullptr;
    attached = false;
}

void Collider2D::AddShape(const b2Shape& shape) {
    if (!targetBody) return;
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = trigger;
    def.density = DENSITY;
    def.friction = FRICTION;
    // The fixture carries the packed id instead of a pointer, so an event for a destroyed collider
    // finds nothing. Box2D clones the shape, so the caller's may be a local.
    def.userData.pointer = PhysicsWorld::Pack(id());
    fixtures.push_back(targetBody->CreateFixture(&def));
}

void Collider2D::PullTransform() {
    if (!attached) return;
    const Vec3 scale = transform()->lossyScale();
    // Scale is built into the fixtures and needs a rebuild, which also places a static body
    // afresh.
    if (scale != builtScale) {
        Rebuild();
        return;
    }
    // On a shared body the Rigidbody2D is in charge of movement.
    if (!ownBody) return;
    const Vec3 position = transform()->position();
    const float rotationZ = transform()->rotationZ();
    if (position == syncedPosition && WrapAngle(rotationZ - syncedRotation) == 0.0f) return;
    ownBody->SetTransform(b2Vec2(position.x, position.y), rotationZ * DEG_TO_RAD);
    syncedPosition = position;
    syncedRotation = rotationZ;
}

}  // namespace Engine
