/*
 * Ties an object's transform to a Box2D body that is created in OnEnable and destroyed in
 * OnDisable. Setters store their value and also pass it to the body if there is one, so settings
 * made while disabled take effect at the next enable. Around each physics step, PullTransform
 * carries moves made by code into the body and PushTransform writes the simulated result back; the
 * synced position and rotation let the two tell such moves apart. Angles are degrees here and
 * radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
constexpr float MIN_MASS = 1e-4f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Includes disabled colliders, so callers check `attached` themselves; a null object gives an
// empty list.
std::vector<Collider2D*> CollidersOf(GameObject* object) {
    std::vector<Collider2D*> found;
    if (!object) return found;
    for (const auto& component : object->components())
        if (auto* collider = CastComponent<Collider2D>(component.get())) found.push_back(collider);
    return found;
}
}  // namespace

Rigidbody2D::Rigidbody2D() { objectName = "Rigidbody2D"; }

Rigidbody2D::~Rigidbody2D() {
    if (!body) return;
    PhysicsWorld::Get().RemoveBody(this);
    PhysicsWorld::Get().world().DestroyBody(body);
}

void Rigidbody2D::OnEnable() {
    if (body) return;
    b2BodyDef def;
    def.type = ToBox2D(type);
    const Vec3 position = transform()->position();
    def.position.Set(position.x, position.y);
    def.angle = transform()->rotationZ() * DEG_TO_RAD;
    def.linearVelocity.Set(pendingVelocity.x, pendingVelocity.y);
    def.angularVelocity = pendingAngularVelocity * DEG_TO_RAD;
    def.gravityScale = bodyGravityScale;
    def.linearDamping = linearDrag;
    def.fixedRotation = fixedRotation;
    def.enabled = isSimulated;
    body = PhysicsWorld::Get().world().CreateBody(&def);
    PhysicsWorld::Get().AddBody(this);
    syncedPosition = position;
    syncedRotation = transform()->rotationZ();
    // Colliders that came up before us as static shapes move onto the body.
    for (Collider2D* collider : CollidersOf(gameObject()))
        if (collider->attached) {
            collider->Detach();
            collider->Attach();
        }
    // Must follow the collider moves: Box2D recomputes the mass from the shapes when a fixture
    // with density is added, which would overwrite the mass set here.
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!body) return;
    // Read while the body still exists, so that the next OnEnable resumes with the same motion.
    pendingVelocity = velocity();
    pendingAngularVelocity = angularVelocity();
    std::vector<Collider2D*> moved;
    for (Collider2D* collider : CollidersOf(gameObject()))
        if (collider->attached && collider->targetBody == body) {
            // Fixtures have to go before DestroyBody, which frees any still on the body and would
            // leave the collider with stale pointers.
            collider->Detach();
            moved.push_back(collider);
        }
    PhysicsWorld::Get().RemoveBody(this);
    PhysicsWorld::Get().world().DestroyBody(body);
    // Cleared before the colliders attach again, so nothing they reach can see the destroyed body.
    body = nullptr;
    // Colliders that stay on go back to being static shapes.
    for (Collider2D* collider : moved)
        if (collider->isActiveAndEnabled()) collider->Attach();
}

void Rigidbody2D::ApplyMass() {
    if (!body || type != RigidbodyType2D::Dynamic) return;
    // Returns to the mass and inertia given by the shapes, so repeated calls do not scale an
    // already scaled value.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Box2D turns a mass of zero or less into 1, so a tiny positive floor keeps such a body light.
    const float wanted = std::max(bodyMass, MIN_MASS);
    // Inertia scales with mass: shapes of mass 2 and inertia 3 with a wanted mass of 1 give 1.5.
    // Without any shape mass the division is skipped.
    if (data.mass > 0)
        data.I *= wanted / data.mass;
    else
        data.center.SetZero();
    data.mass = wanted;
    body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    type = value;
    if (!body) return;
    body->SetType(ToBox2D(value));
    // Box2D resets the mass data when the type changes, so the chosen mass is applied again.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    bodyGravityScale = value;
    if (body) body->SetGravityScale(value);
}

void Rigidbody2D::SetMass(float value) {
    bodyMass = value;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
    if (body) body->SetLinearDamping(linearDrag);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    fixedRotation = value;
    if (body) body->SetFixedRotation(value);
}

void Rigidbody2D::SetSimulated(bool value) {
    isSimulated = value;
    if (body) body->SetEnabled(value);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body) return pendingVelocity;
    const b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    pendingVelocity = value;
    if (body) body->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float Rigidbody2D::angularVelocity() const {
    return body ? body->GetAngularVelocity() * RAD_TO_DEG : pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity = degreesPerSecond;
    if (body) body->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
}

Vec2 Rigidbody2D::position() const {
    if (!body) return transform() ? transform()->position().XY() : Vec2{};
    // After code moves the transform, this still gives the old place until PullTransform runs.
    const b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body) return transform() ? transform()->rotationZ() : 0.0f;
    return body->GetAngle() * RAD_TO_DEG;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a simulated dynamic body the force is dropped, not kept for later.
    if (!body || type != RigidbodyType2D::Dynamic || !isSimulated) return;
    const b2Vec2 f(force.x, force.y);
    // An impulse changes velocity at once: 2 on a mass of 4 adds 0.5. A force acts over the next
    // step: 2 on the same mass for 0.02 s adds 0.01.
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(f, true);
    else
        body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::PullTransform() {
    if (!body) return;
    const Vec3 position = transform()->position();
    const float rotationZ = transform()->rotationZ();
    // Exact comparison works because PushTransform stores what the transform reads back; an
    // untouched object is not teleported.
    if (position == syncedPosition && WrapAngle(rotationZ - syncedRotation) == 0.0f) return;
    body->SetTransform(b2Vec2(position.x, position.y), rotationZ * DEG_TO_RAD);
    body->SetAwake(true);
    syncedPosition = position;
    syncedRotation = rotationZ;
}

void Rigidbody2D::PushTransform() {
    if (!body || type == RigidbodyType2D::Static || !isSimulated) return;
    Transform* t = transform();
    const b2Vec2 p = body->GetPosition();
    const Vec3 current = t->position();
    // The body knows only x and y, so the transform keeps its own z.
    if (current.x != p.x || current.y != p.y) t->SetPosition({p.x, p.y, current.z});
    if (!fixedRotation) {
        const float degrees = body->GetAngle() * RAD_TO_DEG;
        // The small tolerance keeps rounding between radians and degrees from rewriting the
        // rotation every step.
        if (std::fabs(WrapAngle(degrees - t->rotationZ())) > 1e-4f) {
            const Vec3 euler = t->eulerAngles();
            t->SetEulerAngles({euler.x, euler.y, degrees});
        }
    }
    // Keep what the transform reads back, so float round trips through the parent do not look
    // like code moving the object.
    syncedPosition = t->position();
    syncedRotation = t->rotationZ();
}

}  // namespace Engine
