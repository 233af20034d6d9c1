#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Engine {

class Rigidbody2D;

// A shape on an object. With a Rigidbody2D on the same object it is a shape of that body; without
// one it is a static shape that follows its transform when code moves it. A trigger reports
// OnTriggerEnter2D / OnTriggerExit2D to every behaviour of both objects instead of colliding.
// A disabled collider (or one on an inactive object) takes part in nothing.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    Vec2 offset() const { return shapeOffset; }
    void SetOffset(Vec2 value);

    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside this collider as the physics world last placed it.
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the shapes after a change of size, offset or kind.
    void Rebuild();
    // Adds this collider's shapes, in body space with the object's scale applied.
    virtual void BuildShapes(Vec2 scale) = 0;
    void AddShape(const b2Shape& shape);

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void Attach();
    void Detach();
    void PullTransform();
    void Forget();

    std::vector<b2Fixture*> fixtures;
    b2Body* targetBody = nullptr;  // the body the fixtures live on
    b2Body* ownBody = nullptr;     // a static body of our own when no Rigidbody2D carries us
    Vec3 builtScale{1, 1, 1};
    Vec3 syncedPosition;
    float syncedRotation = 0;
    Vec2 shapeOffset;
    bool trigger = false;
    bool attached = false;
};

}  // namespace Engine
