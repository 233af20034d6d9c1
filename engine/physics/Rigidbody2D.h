#pragma once
#include "engine/base/Math.h"
#include "engine/object/Component.h"

class b2Body;

namespace Engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// A body the physics world moves. Colliders on the same object become its shapes. The body follows
// the transform when code moves the transform, and the transform follows the body after every step.
// Its mass is `mass` whatever the size of its shapes, so an impulse of (4, 4) on a body of mass 1
// gives it a velocity of (4, 4).
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type; }
    void SetBodyType(RigidbodyType2D value);
    float gravityScale() const { return bodyGravityScale; }
    void SetGravityScale(float value);
    float mass() const { return bodyMass; }
    void SetMass(float value);
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    bool freezeRotation() const { return fixedRotation; }
    void SetFreezeRotation(bool value);
    // A body that is not simulated takes part in nothing: no motion, no triggers.
    bool simulated() const { return isSimulated; }
    void SetSimulated(bool value);

    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // World position and rotation (degrees) of the body as the physics world last left it.
    Vec2 position() const;
    float rotation() const;

    // A force acts over the next step; an impulse changes the velocity at once (by impulse / mass).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ApplyMass();
    void PullTransform();
    void PushTransform();
    void Forget() { body = nullptr; }

    b2Body* body = nullptr;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float bodyGravityScale = 1.0f;
    float bodyMass = 1.0f;
    float linearDrag = 0.0f;
    bool fixedRotation = false;
    bool isSimulated = true;
    Vec2 pendingVelocity;
    float pendingAngularVelocity = 0;
    // What the transform read after the body last wrote it: a difference means code moved it.
    Vec3 syncedPosition;
    float syncedRotation = 0;
};

}  // namespace Engine
