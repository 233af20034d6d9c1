/*
 * Drives the customer's and the brush's controllers through a small real figure and checks the
 * skins, tracks, states and log lines that result. The fixture writes the figure into a temporary
 * store and points the resource root at it; its helpers build a hidden object, wire the controller
 * to the figure and only then set the object's activity. Tests call the controller, step the
 * virtual clock where an effect is delayed, and read the outcome from the figure's skeleton or
 * animation state. The log is part of the outcome: many calls must do nothing in silence, while an
 * unknown customer skin must warn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EffectTestSupport.h"
#include "engine/assets/ResourceStore.h"
#include "engine/fx/Skeleton.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/fx/SkeletonAnimationState.h"
#include "engine/fx/SkeletonAnimator.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "shared/fx/SkeletonGraphicController.h"
#include "tests/support/TempFolder.h"

using namespace Engine;
using namespace EffectTest;
using GamePlay::SkeletonAnimatorController;
using GamePlay::SkeletonGraphicController;

namespace {

// A brush-like figure: one slot, skins named as the game names them, the animator's two states.
constexpr const char* FIGURE = R"({
  "name": "Brush", "pixelsPerUnit": 100,
  "bones": [ { "name": "root", "parent": null } ],
  "slots": [ { "name": "tip", "bone": "root", "attachment": "tip", "order": 0 } ],
  "skins": {
    "default":    { "tip": { "image": "Figures/Brush/Tip", "width": 10, "height": 10 } },
    "Normal_3":   { "tip": { "image": "Figures/Brush/Tip", "width": 10, "height": 10, "color": [1, 0, 0, 1] } },
    "Glow_2":     { "tip": { "image": "Figures/Brush/Tip", "width": 10, "height": 10, "color": [0, 1, 0, 1] } },
    "Customer_3": { "tip": { "image": "Figures/Brush/Tip", "width": 10, "height": 10, "color": [0, 0, 1, 1] } }
  },
  "animations": {
    "Paint": { "duration": 0.4, "loop": true, "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 0.4, "value": 40 } ] } } },
    "Stop":  { "duration": 0.2, "loop": false },
    "Wave":  { "duration": 1, "loop": false, "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ] } } }
  },
  "states": { "Paint": "Paint", "Stop": "Stop" },
  "defaultState": "Stop"
})";

class SkeletonControllersTest : public EffectFrames {
protected:
    // The root has to be set before a helper loads a figure, since "Figures/Brush" is looked up
    // under it and found as the Brush.json written here.
    void SetUp() override {
        store.Write("Figures/Brush.json", FIGURE);
        ResourceStore::SetRoot(store.path);
    }
    // The root is static and would outlast the fixture, pointing the next test at a folder that
    // goes away with the store member.
    void TearDown() override { ResourceStore::SetRoot({}); }

    // The customer: an interface figure with its controller on the same object.
    SkeletonGraphicController* Customer(bool active = true) {
        // A rect transform is asked for because the figure is drawn as an interface element.
        GameObject* object = Inactive("Customer", nullptr, true);
        auto* figure = object->AddComponent<SkeletonGraphic>();
        EXPECT_TRUE(figure->SetSkeletonDataPath("Figures/Brush"));
        auto* controller = object->AddComponent<SkeletonGraphicController>();
        controller->characterUI = figure;
        // Activity comes last, so the controller already has its figure if this enables it. A
        // customer left inactive lets a test see whether a call shows the object.
        object->SetActive(active);
        return controller;
    }

    // A brush whose figure may be built later (path empty) or not at all.
    SkeletonAnimatorController* Brush(bool active, const char* path = "Figures/Brush") {
        GameObject* object = Inactive("Brush");
        auto* figure = object->AddComponent<SkeletonAnimation>();
        // Tests the first character, so an empty path leaves the figure without a skeleton. The
        // path itself must not be null.
        if (*path) {
            EXPECT_TRUE(figure->SetSkeletonDataPath(path));
        }
        auto* controller = object->AddComponent<SkeletonAnimatorController>();
        // Both fields point at the same component: the tests reach the animator's states through
        // myAnim and the skeleton through skeletonAnim.
        controller->myAnim = figure;
        controller->skeletonAnim = figure;
        object->SetActive(active);
        return controller;
    }

    // Null until skeleton data has been set, so tests that start with an empty path check it
    // before reading the skin. The controller's skeletonAnim must not be null here.
    static Skeleton* PoseOf(const SkeletonAnimatorController* brush) { return brush->skeletonAnim->skeleton(); }

    Testing::TempFolder store{"fx-figures"};
};

// --- The customer's figure -------------------------------------------------------------------

TEST_F(SkeletonControllersTest, SetSkinDropsSpacesResetsTheSlotsAndShowsTheObject) {
    // The customer starts hidden with an emptied slot, so the visible object and the restored
    // attachment can both only come from SetSkin.
    SkeletonGraphicController* customer = Customer(false);
    Skeleton* pose = customer->characterUI->skeleton();
    pose->slots()[0].attachment.reset();  // a slot an animation had hidden

    // Spaces go from the inside as well as from the ends: the leading, middle and trailing ones
    // are dropped, which leaves "Customer_3", a skin the figure has.
    customer->SetSkin(" Customer_ 3 ");

    EXPECT_EQ(pose->skinName(), "Customer_3");
    ASSERT_TRUE(pose->slots()[0].attachment.has_value()) << "slots are back in the setup pose";
    EXPECT_EQ(*pose->slots()[0].attachment, "tip");
    EXPECT_TRUE(customer->gameObject()->activeSelf());
    EXPECT_TRUE(log.lines.empty());
}

// A skin the figure lacks keeps the one in place, here "default", and costs one warning that names
// it. Showing the object does not depend on the skin being found, so a customer is never left
// invisible by a wrong name.
TEST_F(SkeletonControllersTest, AnUnknownCustomerSkinIsReportedAndTheObjectStillShows) {
    SkeletonGraphicController* customer = Customer(false);
    customer->SetSkin("Customer_99");
    EXPECT_EQ(customer->characterUI->skeleton()->skinName(), "default");
    EXPECT_TRUE(customer->gameObject()->activeSelf());
    // Fatal on purpose: the next line indexes the list.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Customer_99"), std::string::npos) << log.warnings[0];
}

TEST_F(SkeletonControllersTest, AnimationsGoOnTheLayerGivenOnceOrLooping) {
    struct Case {
        const char* name;
        void (SkeletonGraphicController::*play)(const std::string&, int);
        int layer;
        bool loop;
    };
    // "Wave" is authored with loop false, so the looping cases pass only if the flag comes from
    // the method called and not from the figure's data. Layers 1 and 2 are used with nothing
    // playing on layer 0, so a higher track must work alone.
    const Case cases[] = {
        {"once on layer 0", &SkeletonGraphicController::PlayAnimationNoLoop, 0, false},
        {"looped on layer 0", &SkeletonGraphicController::PlayAnimationLooped, 0, true},
        {"once on layer 2", &SkeletonGraphicController::PlayAnimationNoLoop, 2, false},
        {"looped on layer 1", &SkeletonGraphicController::PlayAnimationLooped, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new customer per case keeps a track from one case out of the next.
        SkeletonGraphicController* customer = Customer();
        (customer->*c.play)("Wave", c.layer);
        // Read before any frame is stepped: the entry is current as soon as the call returns.
        const SkeletonTrackEntry* entry = customer->characterUI->state()->GetCurrent(c.layer);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animation->name, "Wave");
        EXPECT_EQ(entry->loop, c.loop);
        GameObject::DestroyImmediate(customer->gameObject());
    }
}

// Three things have to be undone: the track on a layer other than 0, the emptied slot and the
// turned bone.
TEST_F(SkeletonControllersTest, ResetAnimClearsTheTracksAndSlots) {
    SkeletonGraphicController* customer = Customer();
    customer->PlayAnimationLooped("Wave", 1);
    // Ten frames bring "Wave" to 10/60 s, between its keys at 0 and 90 degrees, so a rotation of
    // zero later is not just the value the bone started with.
    Step(10);
    customer->characterUI->skeleton()->slots()[0].attachment.reset();

    customer->ResetAnim();

    EXPECT_EQ(customer->characterUI->state()->GetCurrent(1), nullptr);
    EXPECT_EQ(customer->characterUI->skeleton()->slots()[0].attachment, std::optional<std::string>("tip"));
    // The frame matters: a track that survived the reset would be applied again here and turn the
    // bone away from zero.
    Step(1);
    EXPECT_NEAR(customer->characterUI->skeleton()->bones()[0].rotation, 0.0f, 1e-4f) << "nothing plays any more";
}

// Covers both ways of having no figure: a component without skeleton data, then no component at
// all. ResetAnim has to check for each before it touches the state or the slots.
TEST_F(SkeletonControllersTest, ResetAnimWithoutAFigureIsSilent) {
    SkeletonGraphicController* customer = Customer();
    customer->characterUI->SetSkeletonData(nullptr);
    customer->ResetAnim();
    customer->characterUI = nullptr;
    customer->ResetAnim();
    EXPECT_TRUE(log.lines.empty());
}

// --- Delayed actions -------------------------------------------------------------------------

TEST_F(SkeletonControllersTest, DelayedActionsRunAfterTheirTimeOrFramesAndAtOnceForZero) {
    struct Case {
        const char* name;
        // A callable instead of a member pointer, because StartDelayAction is overloaded: a float
        // argument counts seconds and an int counts frames. The literal in each case picks the
        // overload, so 0.0f and 0 test different code.
        std::function<void(SkeletonGraphicController&, std::function<void()>)> start;
        int notBefore;  // frames after which it must not have run yet (-1: runs within the call)
        int by;         // frames after which it must have run
    };
    // Zero and negative delays run inside the call, with no frame in between. Half a second is 30
    // frames of 1/60 s; the window of 29 to 31 leaves one frame either side for rounding and for
    // the frame in which counting starts. Frame counts are exact, so those cases allow no slack.
    const Case cases[] = {
        {"time 0", [](auto& c, auto act) { c.StartDelayAction(0.0f, act); }, -1, 0},
        {"negative time", [](auto& c, auto act) { c.StartDelayAction(-1.0f, act); }, -1, 0},
        {"half a second", [](auto& c, auto act) { c.StartDelayAction(0.5f, act); }, 29, 31},
        {"frame 0", [](auto& c, auto act) { c.StartDelayAction(0, act); }, -1, 0},
        {"negative frames", [](auto& c, auto act) { c.StartDelayAction(-2, act); }, -1, 0},
        {"one frame", [](auto& c, auto act) { c.StartDelayAction(1, act); }, 0, 1},
        {"three frames", [](auto& c, auto act) { c.StartDelayAction(3, act); }, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonGraphicController* customer = Customer();
        int calls = 0;
        c.start(*customer, [&calls] { ++calls; });
        if (c.notBefore < 0) {
            EXPECT_EQ(calls, 1) << "within the call";
        } else {
            // For "one frame" this steps zero frames, which checks that the action did not already
            // run within the call.
            Step(c.notBefore);
            EXPECT_EQ(calls, 0) << "after " << c.notBefore << " frames";
            Step(c.by - c.notBefore);
            EXPECT_EQ(calls, 1) << "after " << c.by << " frames";
        }
        // Longer than the longest delay in the table, so an action that repeated itself would be
        // counted again.
        Step(40);
        EXPECT_EQ(calls, 1) << "once only";
        GameObject::DestroyImmediate(customer->gameObject());
    }
}

// The delay in seconds runs on scaled time. With the scale at 0, 120 frames, or two real seconds,
// add nothing to a half-second delay; once the scale is 1 again, 31 frames are enough to finish
// it.
TEST_F(SkeletonControllersTest, ATimedActionWaitsWhileTheGameIsPaused) {
    SkeletonGraphicController* customer = Customer();
    int calls = 0;
    Time::SetTimeScale(0);
    customer->StartDelayAction(0.5f, [&calls] { ++calls; });
    Step(120);
    EXPECT_EQ(calls, 0);
    // Reached even if the check above fails, because EXPECT does not leave the test, so the clock
    // is not left paused.
    Time::SetTimeScale(1);
    Step(31);
    EXPECT_EQ(calls, 1);
}

// Both overloads are given an empty action, at zero and after a wait. Ten frames outlast the 0.1 s
// delay (six frames) and the two-frame one, so each has reached the point where it would call its
// action.
TEST_F(SkeletonControllersTest, ADelayWithoutAnActionJustEnds) {
    SkeletonGraphicController* customer = Customer();
    customer->StartDelayAction(0.0f, nullptr);
    customer->StartDelayAction(0, nullptr);
    customer->StartDelayAction(0.1f, nullptr);
    customer->StartDelayAction(2, nullptr);
    Step(10);
    EXPECT_TRUE(log.lines.empty());
}

// --- The brushes -----------------------------------------------------------------------------

TEST_F(SkeletonControllersTest, PaintAndStopSwitchTheAnimatorOnlyWhileTheBrushIsActive) {
    struct Case {
        const char* name;
        const char* from;
        bool active;
        void (SkeletonAnimatorController::*op)();
        const char* expected;
    };
    // Every case starts in the state its call would leave, so a call that is ignored and one that
    // takes effect give different answers.
    const Case cases[] = {
        {"paint while active", "Stop", true, &SkeletonAnimatorController::PaintAnim, "Paint"},
        {"stop while active", "Paint", true, &SkeletonAnimatorController::StopAnim, "Stop"},
        {"paint while hidden", "Stop", false, &SkeletonAnimatorController::PaintAnim, "Stop"},
        {"stop while hidden", "Paint", false, &SkeletonAnimatorController::StopAnim, "Paint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimatorController* brush = Brush(true);
        // Set while the brush is still active; hiding comes afterwards, so only the controller's
        // call meets an inactive object.
        ASSERT_TRUE(brush->myAnim->PlayState(c.from));
        brush->gameObject()->SetActive(c.active);
        (brush->*c.op)();
        EXPECT_EQ(brush->myAnim->animator()->currentState(), c.expected);
        GameObject::DestroyImmediate(brush->gameObject());
    }
}

TEST_F(SkeletonControllersTest, SkinsFollowTheColourIdsAndUnknownOnesAreSwallowed) {
    struct Case {
        const char* name;
        std::function<void(SkeletonAnimatorController&)> op;
        const char* expected;
    };
    // The id is appended to a prefix, so 3 gives "Normal_3" and 2 gives "Glow_2". An id without a
    // skin leaves the current one: 99 after 3 stays "Normal_3", and 99 on a new brush stays
    // "default".
    const Case cases[] = {
        {"normal colour", [](auto& b) { b.SetNormalColorSkin(3); }, "Normal_3"},
        {"glow colour", [](auto& b) { b.SetGlowColorSkin(2); }, "Glow_2"},
        {"back to default",
         [](auto& b) {
             b.SetNormalColorSkin(3);
             b.SetDefaultStencilBrushSkin();
         },
         "default"},
        {"unknown normal id",
         [](auto& b) {
             b.SetNormalColorSkin(3);
             b.SetNormalColorSkin(99);
         },
         "Normal_3"},
        {"unknown glow id", [](auto& b) { b.SetGlowColorSkin(99); }, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkeletonAnimatorController* brush = Brush(true);
        c.op(*brush);
        EXPECT_EQ(PoseOf(brush)->skinName(), c.expected);
        // A normal skin can also be applied in a later frame, so the name is read again after a
        // few frames.
        Step(3);
        EXPECT_EQ(PoseOf(brush)->skinName(), c.expected) << "and nothing changes it later";
        GameObject::DestroyImmediate(brush->gameObject());
    }
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

// The request outlives the call: with no skeleton yet, an active brush keeps waiting, and five
// empty frames do not make it give up.
TEST_F(SkeletonControllersTest, ANormalSkinWaitsForTheFigureOfAnActiveBrush) {
    SkeletonAnimatorController* brush = Brush(true, "");
    brush->SetNormalColorSkin(3);
    Step(5);
    ASSERT_EQ(PoseOf(brush), nullptr);

    ASSERT_TRUE(brush->skeletonAnim->SetSkeletonDataPath("Figures/Brush"));
    // Loading the figure does not apply the waiting skin by itself. It is picked up in the next
    // frame, so the brush shows "default" until then.
    EXPECT_EQ(PoseOf(brush)->skinName(), "default");
    Step(1);
    EXPECT_EQ(PoseOf(brush)->skinName(), "Normal_3");
    EXPECT_TRUE(log.lines.empty());
}

// The counterpart of the waiting case: an inactive brush keeps no request, so activating it and
// loading the figure later brings nothing back. Five frames are well past the single one a waiting
// skin needs.
TEST_F(SkeletonControllersTest, ANormalSkinOnAnInactiveBrushWithoutAFigureIsDropped) {
    SkeletonAnimatorController* brush = Brush(false, "");
    brush->SetNormalColorSkin(3);
    brush->gameObject()->SetActive(true);
    ASSERT_TRUE(brush->skeletonAnim->SetSkeletonDataPath("Figures/Brush"));
    Step(5);
    EXPECT_EQ(PoseOf(brush)->skinName(), "default");
    EXPECT_TRUE(log.lines.empty()) << "no task was even tried";
}

// The calls are made twice, first with a component that has no skeleton and then with null fields,
// and neither round may log. The closing frames give anything left waiting the chance to complain.
TEST_F(SkeletonControllersTest, SkinCallsOnABrushWithoutItsFigureAreSilent) {
    SkeletonAnimatorController* brush = Brush(true, "");
    brush->SetGlowColorSkin(2);
    brush->SetDefaultStencilBrushSkin();
    brush->skeletonAnim = nullptr;
    brush->myAnim = nullptr;
    brush->SetGlowColorSkin(2);
    brush->SetDefaultStencilBrushSkin();
    brush->PaintAnim();
    brush->StopAnim();
    Step(3);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
