/*
 * Forwards each call to the PhysicsWorld from Get(), so callers of this class need neither that
 * header nor Box2D's; the rules for time steps and events are applied there.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void Physics2D::Step(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }
void Physics2D::DeliverEvents() { PhysicsWorld::Get().DeliverEvents(); }
Vec2 Physics2D::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics2D::SetGravity(Vec2 value) { PhysicsWorld::Get().SetGravity(value); }
Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) { return PhysicsWorld::Get().OverlapPoint(worldPoint); }
void Physics2D::Reset() { PhysicsWorld::Get().Reset(); }

}  // namespace Engine
