/*
 * Drives three interface widgets through a headless harness, stepping simulated time and reading
 * back positions, scales and slider values. SwitchRig builds a switch once per test and hands out
 * raw pointers into it, so the switch tests only press, step and compare. The pulse test runs one
 * body over a table in which a single row has usable settings and the others each spoil one value.
 * Fields are set while an object is inactive in the switch and pulse tests, because the widgets
 * read them when they wake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "screens/widgets/AutoZoomUI.h"
#include "screens/widgets/RotatingHighlight.h"
#include "screens/widgets/SwitchUIButtonController.h"
#include "tests/support/AppHarness.h"

namespace {

using CoreUI::AutoZoomUI;
using CoreUI::SwitchUIButtonController;
using Engine::GameObject;
using Engine::Vec2;

// A switch as the settings popup authors it: a 200-unit fill behind a knob that travels 130 units.
struct SwitchRig {
    // Sizes and children come first and the controller last, because the controller measures the
    // fill when it starts. The root is inactive while the fields are assigned, so activating it is
    // the moment the controller first sees a complete set of references.
    SwitchRig() {
        GameObject* root = GameObject::Create("Switch");
        root->ReplaceTransform<Engine::RectTransform>()->SetSizeDelta({240, 110});
        root->AddComponent<Engine::Button>();
        GameObject* fill = GameObject::Create("Fill", root->transform());
        fill->ReplaceTransform<Engine::RectTransform>()->SetSizeDelta({200, 90});
        slider = fill->AddComponent<Engine::Slider>();
        GameObject* knob = GameObject::Create("Knob", root->transform());
        knobRect = knob->ReplaceTransform<Engine::RectTransform>();
        on = GameObject::Create("On", root->transform());
        off = GameObject::Create("Off", root->transform());
        // Wired before it wakes, as a template does.
        root->SetActive(false);
        control = root->AddComponent<SwitchUIButtonController>();
        control->switchRect = knobRect;
        control->slider = slider;
        control->onTxt = on;
        control->offTxt = off;
        // The two positions are 130 units apart, which is the distance the timing in the tests is
        // worked out from.
        control->turnOnPos = {65, 0};
        control->turnOffPos = {-65, 0};
        root->SetActive(true);
        button = root->GetComponent<Engine::Button>();
    }
    // Declared first so that it exists before the constructor body creates objects, and is
    // destroyed after the other members. The pointers below are plain references into the object
    // tree and own nothing.
    Testing::AppHarness harness;
    SwitchUIButtonController* control = nullptr;
    Engine::Button* button = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::RectTransform* knobRect = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

TEST(Switch, SetDataShowsTheStateAtOnceAndATapAnimatesAndReports) {
    SwitchRig s;
    EXPECT_FLOAT_EQ(s.control->sliderWid, 200) << "measured from the fill at creation";
    int ons = 0, offs = 0;
    // Nothing is stepped between this call and the checks, so the state must be applied without
    // animation.
    s.control->SetData(true, [&ons] { ++ons; }, [&offs] { ++offs; });
    EXPECT_FLOAT_EQ(s.slider->value(), 1);
    EXPECT_EQ(s.knobRect->anchoredPosition().x, 65);
    EXPECT_TRUE(s.on->activeSelf());
    EXPECT_FALSE(s.off->activeSelf());

    s.button->Press();
    EXPECT_FALSE(s.control->isOn);
    EXPECT_EQ(offs, 1);
    EXPECT_EQ(ons, 0);
    EXPECT_FALSE(s.on->activeSelf());
    EXPECT_TRUE(s.off->activeSelf());
    // 130 units at 100 units per 0.12 s: 0.156 s; the fill's 200 units take 0.24 s.
    s.harness.StepSeconds(0.08f);
    EXPECT_LT(s.knobRect->anchoredPosition().x, 65) << "on its way";
    EXPECT_GT(s.knobRect->anchoredPosition().x, -65) << "not there yet";
    // 0.18 s have now passed since the tap: more than the knob's 0.156 s and less than the fill's
    // 0.24 s. The next step brings it to 0.28 s, past both.
    s.harness.StepSeconds(0.1f);
    EXPECT_NEAR(s.knobRect->anchoredPosition().x, -65, 0.01f);
    EXPECT_GT(s.slider->value(), 0.0f) << "the longer fill is still going";
    s.harness.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0);

    // SetData again replaces the listeners rather than adding to them.
    s.control->SetData(false, [&ons] { ons += 10; }, {});
    // The switch goes from off to on, so the on listener runs. A surviving first listener would
    // have made the count 11 instead of 10.
    s.button->Press();
    EXPECT_EQ(ons, 10);
}

TEST(Switch, TwoQuickTapsEndWhereTheyStartedTurningBackFromMidWay) {
    SwitchRig s;
    s.control->SetData(false, {}, {});
    s.button->Press();
    s.harness.StepSeconds(0.05f);
    // 0.05 s is well short of the 0.156 s run, so the second tap lands while the knob is moving.
    // The two assertions below stop the test if it does not.
    const float midway = s.knobRect->anchoredPosition().x;
    ASSERT_GT(midway, -65);
    ASSERT_LT(midway, 65);
    s.button->Press();
    EXPECT_FALSE(s.control->isOn);
    // Back over the distance it had come: less than the whole run.
    const float back = (midway + 65) / 100 * 0.12f;
    s.harness.StepSeconds(back * 0.5f);
    EXPECT_LT(s.knobRect->anchoredPosition().x, midway) << "it turned back from where it was";
    s.harness.StepSeconds(back * 0.5f + 0.05f);
    EXPECT_NEAR(s.knobRect->anchoredPosition().x, -65, 0.01f);
    // Longer than the fill's full 0.24 s run, so the slider has settled however far it had come.
    s.harness.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(s.slider->value(), 0);
    EXPECT_TRUE(s.off->activeSelf());
}

// One row of the pulse table. With pulses false the component is expected to leave a fixed scale
// instead of animating.
struct PulseCase {
    const char* name;
    Vec2 minSize, maxSize;
    float zoomin, zoomout;
    bool pulses;
};

class Pulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(Pulse, ZoomsBetweenItsSizesWhileEnabledOrShowsAtFullSize) {
    const PulseCase c = GetParam();
    Testing::AppHarness harness;
    GameObject* word = GameObject::Create("Word");
    // Kept inactive until the fields are filled in, since the choice between pulsing and a fixed
    // size is made from them on enabling.
    word->SetActive(false);
    auto* pulse = word->AddComponent<AutoZoomUI>();
    pulse->minSize = c.minSize;
    pulse->maxSize = c.maxSize;
    pulse->zoominDuration = c.zoomin;
    pulse->zoomoutDuration = c.zoomout;
    pulse->zoominEase = pulse->zoomoutEase = Engine::Ease::Linear;
    // A scale of 3 matches no expected result, so the checks below can only pass if the component
    // wrote the scale itself.
    word->transform()->SetLocalScale({3, 3, 3});
    word->SetActive(true);
    if (!c.pulses) {
        harness.StepSeconds(0.5f);
        EXPECT_EQ(word->transform()->localScale().x, 1);
        // The fixed scale is set from two dimensions, which leaves z at 0 rather than at the 3 it
        // started with.
        EXPECT_EQ(word->transform()->localScale().z, 0);
        return;
    }
    EXPECT_FLOAT_EQ(word->transform()->localScale().x, c.minSize.x);
    harness.StepSeconds(c.zoomin);
    EXPECT_NEAR(word->transform()->localScale().x, c.maxSize.x, 0.02f);
    harness.StepSeconds(c.zoomout);
    EXPECT_NEAR(word->transform()->localScale().x, c.minSize.x, 0.02f) << "and back";
    // Half of a linear zoom from 0.9 to 1.1 should be near 1.0, clearly above the minimum, which
    // shows that the cycle has restarted.
    harness.StepSeconds(c.zoomin / 2);
    const float mid = word->transform()->localScale().x;
    EXPECT_GT(mid, c.minSize.x + 0.01f) << "again";
    // Disabled, it stops where it is.
    pulse->SetEnabled(false);
    harness.StepSeconds(c.zoomin);
    EXPECT_FLOAT_EQ(word->transform()->localScale().x, mid);
}

// Zero in either size, a zero duration or a negative one each turns the pulse off. The other
// values of those rows stay valid, so a failure points at one condition.
INSTANTIATE_TEST_SUITE_P(Cases, Pulse,
                         ::testing::Values(PulseCase{"Pulses", {0.9f, 0.9f}, {1.1f, 1.1f}, 0.5f, 0.5f, true},
                                           PulseCase{"ZeroMinSize", {0, 0}, {1.1f, 1.1f}, 0.5f, 0.5f, false},
                                           PulseCase{"ZeroMaxSize", {0.9f, 0.9f}, {0, 0}, 0.5f, 0.5f, false},
                                           PulseCase{"NoZoomIn", {0.9f, 0.9f}, {1.1f, 1.1f}, 0, 0.5f, false},
                                           PulseCase{"NegativeZoomOut", {0.9f, 0.9f}, {1.1f, 1.1f}, 0.5f, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RotatingHighlight, TurnsClockwiseBySpeedEachPhysicsStepOnlyWhileRotating) {
    Testing::AppHarness harness;
    GameObject* glow = GameObject::Create("Glow");
    auto* turn = glow->AddComponent<CoreUI::RotatingHighlight>();
    turn->speed = 2;
    harness.StepSeconds(0.5f);  // 25 steps of 0.02 s
    // 25 steps at speed 2 give 50 degrees, negative because the turn is clockwise. The tolerance
    // of 2.01 allows for one step more or less.
    EXPECT_NEAR(glow->transform()->localEulerAngles().z, -50, 2.01f);
    turn->isRotating = false;
    const float stopped = glow->transform()->localEulerAngles().z;
    harness.StepSeconds(0.2f);
    EXPECT_EQ(glow->transform()->localEulerAngles().z, stopped);
}

}  // namespace
