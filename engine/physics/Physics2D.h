#pragma once
#include "engine/base/Math.h"

namespace Engine {

class Collider2D;

// The 2D physics world as the game sees it. The application steps it once per fixed step (the
// FixedStep phase of the frame loop), so a time scale of 0, which runs no fixed steps, freezes every
// body. Trigger events found during a step are delivered after it, outside the physics engine, so a
// handler may move, disable or destroy anything.
class Physics2D {
public:
    static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -9.81f};

    // One whole fixed step: Simulate, then DeliverEvents. The application runs the two as separate
    // pieces of the fixed step (FRAME_STEPS), after FixedUpdate.
    static void Step(float dt);
    static void Simulate(float dt);
    static void DeliverEvents();
    static Vec2 gravity();
    static void SetGravity(Vec2 value);

    // The first enabled collider whose shape holds the world point, or null.
    static Collider2D* OverlapPoint(Vec2 worldPoint);

    // Drops the world and every body in it (tests, shutdown). Components still alive lose their
    // bodies until they are enabled again, so reset the object world first.
    static void Reset();
};

}  // namespace Engine
