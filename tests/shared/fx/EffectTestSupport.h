#pragma once
#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/LogCapture.h"

namespace EffectTest {

// The engine core on the virtual clock, one 1/60 s frame per Step, with what it logs collected.
class EffectFrames : public testing::Test {
protected:
    Testing::CoreHarness harness;
    Testing::LogCapture log;

    void Step(int frames = 1) { harness.Step(frames); }
};

// An object built inactive, so its behaviours can be wired before their OnEnable, as a template
// instance is.
inline Engine::GameObject* Inactive(const char* name, Engine::Transform* parent = nullptr, bool rect = false) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    object->SetActive(false);
    if (rect) object->ReplaceTransform<Engine::RectTransform>();
    return object;
}

inline void ExpectNear(Engine::Vec2 actual, Engine::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace EffectTest
