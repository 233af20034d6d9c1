#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// The powder brush that follows the finger, clamped to a box of world units, and the looping
// "Powder_paint" sound that plays while it moves. The sound belongs to the brush: it stops when the
// brush stops following, and also when the brush is hidden or destroyed while a finger still rubs
// (the station hides the brush the moment the polish is done), so it never outlives the brush.
class FollowingMouse : public Engine::Behaviour {
public:
    static constexpr const char* PAINT_SOUND = "Powder_paint";
    // Less than this in both x and y counts as holding still.
    static constexpr float STILL_DISTANCE = 0.01f;

    bool isFollowing = false;
    float MIN_X = -99, MAX_X = 99, MIN_Y = -99, MAX_Y = 99;

    void StartFollowingMouse(float minX, float maxX, float minY, float maxY);
    void StopFollowingMouse();
    // The point clamped to the box, at z 0.
    Engine::Vec3 StandardizedVector(Engine::Vec3 input) const;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The pointer in the world (main camera, z 0), clamped; the brush's own position without a camera.
    Engine::Vec3 PointerTarget() const;
    static void StopPaintSound();
};

}  // namespace GamePlay
