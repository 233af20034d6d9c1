/*
 * Keeps a list of the active cameras and converts between world units and screen pixels. Enabling
 * and disabling edit that shared list, and the main camera lookup reads it. The conversions rest
 * on one scale, worked out from the current screen size at each call, so a resized window needs no
 * update here.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/object/Transform.h"

namespace Engine {

namespace {
// Cameras in the order they became active; main() picks from it.
std::vector<Camera*>& ActiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
void Forget(Camera* camera) {
    auto& list = ActiveCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
}  // namespace

Camera* Camera::main() {
    const auto& list = ActiveCameras();
    for (Camera* c : list)
        if (c->CompareTag(MAIN_CAMERA_TAG)) return c;
    return list.empty() ? nullptr : list.front();
}

void Camera::OnEnable() {
    // Removing first keeps a camera in the list once; enabling it again moves it to the end.
    Forget(this);
    ActiveCameras().push_back(this);
}
void Camera::OnDisable() { Forget(this); }
// The list holds raw pointers, so a destroyed camera left in it would dangle in main().
void Camera::OnDestroy() { Forget(this); }

float Camera::orthographicSize() const {
    const float w = static_cast<float>(std::max(1, Screen::width));
    const float h = static_cast<float>(std::max(1, Screen::height));
    // On a 1080 by 2400 screen a minimum half-width of 5.4 needs 5.4 * 2400 / 1080 = 12, which
    // wins over a set half-height of 9.6.
    return std::max(halfHeight, minHalfWidth * h / w);
}

float Camera::PixelsPerUnit() const {
    const float h = static_cast<float>(std::max(1, Screen::height));
    return h / (2.0f * std::max(1e-4f, orthographicSize()));
}

Vec2 Camera::ViewSize() const {
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(Screen::width) / ppu, static_cast<float>(Screen::height) / ppu};
}

Affine2D Camera::WorldToScreenMatrix() const {
    const float s = PixelsPerUnit();
    const Vec3 c = transform()->position();
    return {s, 0, 0, s, Screen::width * 0.5f - c.x * s, Screen::height * 0.5f - c.y * s};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec2 p = WorldToScreenMatrix().Apply(world.XY());
    return {p.x, p.y, world.z - transform()->position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 p = WorldToScreenMatrix().Inverse().Apply(screen.XY());
    return {p.x, p.y, transform()->position().z + screen.z};
}

}  // namespace Engine
