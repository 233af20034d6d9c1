/*
 * Moves the brush to the clamped pointer position each frame while following is on, and ties a
 * looping sound to that movement. Update compares the old and new positions to decide whether the
 * loop plays. Stopping, disabling and destroying all end in StopPaintSound.
 */
#include "stations/polish/FollowingMouse.h"

#include <algorithm>
#include <cmath>

#include "core/sound/SoundManager.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace GamePlay {

void FollowingMouse::StartFollowingMouse(float minX, float maxX, float minY, float maxY) {
    MIN_X = minX;
    MAX_X = maxX;
    MIN_Y = minY;
    MAX_Y = maxY;
    isFollowing = true;
    gameObject()->SetActive(true);
    // Jumping to the pointer here keeps the distance from the resting place out of the first
    // Update's movement test.
    transform()->SetPosition(PointerTarget());
}

void FollowingMouse::StopFollowingMouse() {
    isFollowing = false;
    StopPaintSound();
}

Engine::Vec3 FollowingMouse::StandardizedVector(Engine::Vec3 input) const {
    return {std::min(MAX_X, std::max(MIN_X, input.x)), std::min(MAX_Y, std::max(MIN_Y, input.y)), 0};
}

Engine::Vec3 FollowingMouse::PointerTarget() const {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return transform()->position();
    const Engine::Vec2 screen = Engine::Input::mousePosition();
    return StandardizedVector(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void FollowingMouse::Update() {
    if (!isFollowing) return;
    // Read before SetPosition, or the difference would be zero and the sound would stay off.
    const Engine::Vec3 old = transform()->position();
    const Engine::Vec3 now = PointerTarget();
    transform()->SetPosition(now);
    CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance();
    if (!sound) return;
    // Both axes must be still: a step of 0.005 in x and 0.02 in y keeps the loop playing. The
    // playing check avoids starting it again every frame.
    if (std::abs(now.x - old.x) < STILL_DISTANCE && std::abs(now.y - old.y) < STILL_DISTANCE)
        sound->StopSound(PAINT_SOUND);
    else if (!sound->CheckPlayingSound(PAINT_SOUND))
        sound->Play(PAINT_SOUND, true, 1, -1);
}

void FollowingMouse::OnDisable() { StopFollowingMouse(); }

void FollowingMouse::OnDestroy() { StopPaintSound(); }

void FollowingMouse::StopPaintSound() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->StopSound(PAINT_SOUND);
}

}  // namespace GamePlay
