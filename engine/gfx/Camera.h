#pragma once
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace Engine {

// The orthographic world camera. The view centre is the position of its transform; orthographicSize
// is half the visible height in world units, so the world-to-screen scale is
// screenHeight / (2 * orthographicSize) pixels per unit (100 at 1920 pixels high with the default 9.6).
// With a minimum half-width the camera also keeps that much in view across: on a screen narrower than
// the two allow (a 9 : 20 phone) it shows more height instead, as the interface's Expand rule does, so
// the world's working area never loses its sides.
// Screen points are window pixels, origin bottom-left, y up, as Input reports the pointer.
class Camera : public Component {
public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 9.6f;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

    // Half the visible height: the one set, or more where the minimum half-width needs it.
    float orthographicSize() const;
    void SetOrthographicSize(float value) { halfHeight = value; }
    // 0: none (the height alone decides).
    float minimumHalfWidth() const { return minHalfWidth; }
    void SetMinimumHalfWidth(float value) { minHalfWidth = value < 0 ? 0 : value; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color value) { background = value; }

    float PixelsPerUnit() const;
    // World units visible across the screen.
    Vec2 ViewSize() const;
    // z: the screen point's z is a distance in front of the camera, as for a perspective camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // World to screen pixels (bottom-left origin) as one affine map.
    Affine2D WorldToScreenMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float halfHeight = DEFAULT_ORTHOGRAPHIC_SIZE;
    float minHalfWidth = 0;
    Color background = Color::FromBytes(49, 77, 121);
};

}  // namespace Engine
