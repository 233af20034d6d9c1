/*
 * Checks how an orthographic camera maps screen pixels to world units and back, and which camera
 * counts as the main one. The tests set a screen size, make a camera and compare its view size or
 * converted points with values worked out by hand. Screen size and world are global state, so they
 * are put back after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using namespace Engine;

namespace {

// Without the reset in TearDown, cameras left by one test would turn up in the main camera lookup
// of the next.
class CameraTest : public testing::Test {
protected:
    void TearDown() override {
        World::Get().Reset();
        Screen::Set(0, 0);
    }
    // Pass false for tagged to get a camera that can be main only when no tagged one is active.
    static Camera* MakeCamera(const std::string& name, Vec3 position, bool tagged = true) {
        auto* object = GameObject::Create(name);
        if (tagged) object->SetTag(Camera::MAIN_CAMERA_TAG);
        object->transform()->SetPosition(position);
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ReferenceScreenShowsTheDesignedWorldBox) {
    Screen::Set(1080, 1920);
    Camera* camera = MakeCamera("Main Camera", {0, 0, -10});
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f);
    EXPECT_FLOAT_EQ(camera->ViewSize().x, 10.8f);
    const Vec3 topRight = camera->ScreenToWorldPoint({1080, 1920, 10});
    EXPECT_NEAR(topRight.x, 5.4f, 1e-4f);
    EXPECT_NEAR(topRight.y, 9.6f, 1e-4f);
    EXPECT_NEAR(topRight.z, 0.0f, 1e-4f);  // 10 in front of a camera at z = -10
    const Vec3 origin = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 540.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 960.0f, 1e-3f);
}

// With a minimum half-width the reference box (10.8 x 19.2) stays whole on every shape: a taller
// screen shows more height, a wider one more width, as the interface's Expand rule does.
TEST_F(CameraTest, AMinimumHalfWidthKeepsTheReferenceBoxInViewOnEveryShape) {
    Camera* camera = MakeCamera("Main Camera", {0, 0, -10});
    camera->SetMinimumHalfWidth(5.4f);
    struct Case {
        int width, height;
        Vec2 view;
    };
    // The tighter side sets the scale. At 900 x 2100 the width does: 900 / 10.8 is 83.3 pixels a
    // unit, giving 25.2 of height. At 1536 x 2048 the height does: 2048 / 19.2 is 106.7, giving
    // 14.4 of width.
    for (const Case& c : {Case{1080, 1920, {10.8f, 19.2f}}, Case{1080, 2400, {10.8f, 24.0f}},
                          Case{900, 2100, {10.8f, 25.2f}}, Case{1536, 2048, {14.4f, 19.2f}},
                          Case{540, 960, {10.8f, 19.2f}}}) {
        Screen::Set(c.width, c.height);
        EXPECT_NEAR(camera->ViewSize().x, c.view.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(camera->ViewSize().y, c.view.y, 1e-3f) << c.width << "x" << c.height;
    }
    // Zero switches the minimum off: the height stays 19.2 and the width shrinks to 19.2 x 1080 /
    // 2400 = 8.64, less than the reference box.
    camera->SetMinimumHalfWidth(0);
    Screen::Set(1080, 2400);
    EXPECT_NEAR(camera->ViewSize().y, 19.2f, 1e-3f) << "without one, the height alone decides";
    EXPECT_NEAR(camera->ViewSize().x, 8.64f, 1e-3f);
}

struct RoundTripCase {
    int width, height;
    Vec3 cameraPosition;
    // Half the height of the view in world units: 5 on a 2048-high screen gives 204.8 pixels a
    // unit, so the right edge of 1536 is at 768 / 204.8 = 3.75.
    float orthographicSize;
    Vec3 screenPoint;
    Vec2 expectedWorld;
};

TEST_F(CameraTest, ScreenToWorldAndBackIsTheIdentity) {
    const RoundTripCase cases[] = {
        {1080, 1920, {0, 0, -10}, 9.6f, {0, 0, 0}, {-5.4f, -9.6f}},
        {540, 960, {0, 0, -10}, 9.6f, {270, 480, 0}, {0, 0}},          // half-size window, same view
        {1080, 2400, {1, 2, -10}, 9.6f, {540, 1200, 0}, {1, 2}},       // taller phone, moved camera
        {1536, 2048, {0, 0, -10}, 5.0f, {1536, 1024, 0}, {3.75f, 0}},  // tablet, zoomed in
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Clears the camera of the previous case, so that each case starts with a world of its
        // own.
        World::Get().Reset();
        Screen::Set(c.width, c.height);
        Camera* camera = MakeCamera("Main Camera", c.cameraPosition);
        camera->SetOrthographicSize(c.orthographicSize);
        const Vec3 world = camera->ScreenToWorldPoint(c.screenPoint);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4f);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4f);
        const Vec3 back = camera->WorldToScreenPoint(world);
        // The pixel tolerance is wider than the world one because a unit spans from 50 to about
        // 205 pixels in these cases.
        EXPECT_NEAR(back.x, c.screenPoint.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screenPoint.y, 1e-2f);
    }
}

// Walks one pair of cameras through tagging, deactivation, destruction and disabling, so each
// expectation depends on the steps before it.
TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("Helper", {}, false);
    EXPECT_EQ(Camera::main(), untagged);  // the only camera there is
    Camera* tagged = MakeCamera("Main Camera", {});
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), untagged);
    tagged->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged);
    // Destroys at once, so the lookup on the next line must already pass over the tagged camera.
    GameObject::DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), untagged);
    // Disabling the component alone, with its object still active, is enough to rule a camera out.
    untagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
