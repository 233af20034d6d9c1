/*
 * Checks skeleton figures from data to pixels: poses, tracks, slots, skins, the state animator,
 * completion events, clocks and error reports. Most tests share a figure loaded from a test store;
 * they start an animation or state, run frames with Seconds and compare bone positions, state
 * names or screen pixels with worked values. Failure tests place a LogCapture before the failing
 * call and count what it logs. One group feeds broken text straight to the parser, and the last
 * loads the generated figures and is skipped when they are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FxFixture.h"
#include "TestFigure.h"
#include "engine/assets/ResourceStore.h"
#include "engine/fx/SkeletonAnimation.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
using namespace FxTest;
using Testing::LogCapture;

namespace {

// A resource store with the figure and two pictures; the figure sits at world (1, 2).
class FxFigures : public FxWorld {
protected:
    void SetUp() override {
        FxWorld::SetUp();
        // Created before the figure, which loads from it in this function, and released after the
        // world in TearDown. If the load fails, the fatal assertion keeps the test body from
        // running.
        store = std::make_unique<TestFigureStore>();
        auto* object = GameObject::Create("Figure");
        object->transform()->SetPosition({1, 2, 0});
        figure = object->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(figure->SetSkeletonDataPath("Figures/Test"));
    }
    void TearDown() override {
        FxWorld::TearDown();
        store.reset();
    }

    // A bone that cannot be found gives a point far from any expected one, so the comparison fails
    // and the test does not read an empty optional.
    Vec2 Bone(const char* name) const { return figure->BoneWorldPosition(name).value_or(Vec2{-99, -99}); }
    // Rounds to the nearest frame, so a float product just below a whole number does not lose one.
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    std::unique_ptr<TestFigureStore> store;
    SkeletonAnimation* figure = nullptr;
};

struct PoseCase {
    const char* name;
    const char* animation;
    bool loop;
    float seconds;
    Vec2 hand;  // world position of the hand bone
};

TEST_F(FxFigures, BonesTakeThePoseOfTheAnimationAtTheSampledTime) {
    // The hand sits 0.5 from a joint at (2, 2), and "Swing" turns it 90 degrees a second: 22.5
    // degrees after 0.25 s puts it at about (2.46, 2.19). At 45 degrees sine and cosine are equal,
    // so c45 serves for x and y.
    const float c22 = 0.5f * std::cos(22.5f * DEG_TO_RAD), s22 = 0.5f * std::sin(22.5f * DEG_TO_RAD);
    const float c45 = 0.5f * std::cos(45 * DEG_TO_RAD);
    // "Swing" lasts 1 s, so 1.25 s wraps to the pose at 0.25 s. "Out" carries the root 2 units
    // left in 0.5 s: the hand is at 2.5 - 1 = 1.5 halfway, and at 0.5 for good after that. The
    // stepped pair looks shortly before and after the key: no turn at 0.9 s, the full 90 degrees
    // at 1.2 s.
    const PoseCase cases[] = {
        {"setup pose", "Rest", true, 0, {2.5f, 2}},
        {"rotation a quarter in", "Swing", true, 0.25f, {2 + c22, 2 + s22}},
        {"rotation halfway", "Swing", true, 0.5f, {2 + c45, 2 + c45}},
        {"a loop wraps around", "Swing", true, 1.25f, {2 + c22, 2 + s22}},
        {"translation halfway", "Out", false, 0.25f, {1.5f, 2}},
        {"a finished one-shot holds its last pose", "Out", false, 2, {0.5f, 2}},
        {"scale stretches the children", "Grow", false, 0.5f, {3, 2}},
        {"stepped keys jump at the next key", "Snap", false, 0.9f, {2.5f, 2}},
        {"stepped keys reach the next value", "Snap", false, 1.2f, {2, 2.5f}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting an animation on track 0 replaces the one before and starts at time 0, so the
        // cases can share one figure.
        ASSERT_TRUE(figure->SetAnimation(0, c.animation, c.loop));
        Seconds(c.seconds);
        EXPECT_NEAR(Bone("hand").x, c.hand.x, 0.005f);
        EXPECT_NEAR(Bone("hand").y, c.hand.y, 0.005f);
    }
}

TEST_F(FxFigures, BezierKeysEaseBetweenTheirValues) {
    figure->SetAnimation(0, "Ease", false);
    Seconds(0.5f);
    const float angle = figure->skeleton()->bones()[1].rotation;
    // The limits are loose on purpose: they show movement and a clear distance from a linear turn
    // without fixing the exact shape of the curve.
    EXPECT_GT(angle, 5);   // moving...
    EXPECT_LT(angle, 40);  // ...but slower than the linear 45 at halfway
}

TEST_F(FxFigures, HigherTracksLayOverLowerOnes) {
    figure->SetAnimation(0, "Swing", true);
    figure->SetAnimation(1, "Out", false);
    Seconds(0.5f);
    const float c45 = 0.5f * std::cos(45 * DEG_TO_RAD);
    // "Out" has finished, so the root is at 1 - 2 = -1 and the joint at 0, while the swing from
    // track 0 still turns the arm by 45 degrees. The upper track changes only what it animates.
    EXPECT_NEAR(Bone("hand").x, -1 + 1 + c45, 0.01f);  // root moved 2 units left
    EXPECT_NEAR(Bone("hand").y, 2 + c45, 0.01f);
    figure->state()->ClearTrack(1);
    // The pose is worked out anew in the next frame; only then does the root return to 1.
    Step();
    EXPECT_NEAR(Bone("root").x, 1, 1e-4f);
}

TEST_F(FxFigures, SlotTimelinesHideAndFadeAttachments) {
    figure->SetAnimation(0, "Hide", false);
    Seconds(0.25f);
    const int tip = figure->skeleton()->data().FindSlot("tip");
    ASSERT_NE(figure->skeleton()->SlotAttachment(tip), nullptr);
    // A quarter of the opacity has gone after 0.25 s, while the attachment is still in place. By
    // 0.75 s the attachment itself is removed.
    EXPECT_NEAR(figure->skeleton()->slots()[tip].color.a, 0.75f, 0.02f);
    Seconds(0.5f);
    EXPECT_EQ(figure->skeleton()->SlotAttachment(tip), nullptr);
}

TEST_F(FxFigures, SkinsReplaceTheirSlotsAndLeaveTheRestToTheDefault) {
    // The reference stays good across SetSkin, which changes the skin of the same skeleton.
    const Skeleton& s = *figure->skeleton();
    const int tip = s.data().FindSlot("tip"), body = s.data().FindSlot("body");
    EXPECT_EQ(s.SlotAttachment(tip)->image, "Figures/Test/Red");
    ASSERT_TRUE(figure->SetSkin("Blue"));
    EXPECT_EQ(s.skinName(), "Blue");
    EXPECT_EQ(s.SlotAttachment(tip)->image, "Figures/Test/Blue");
    // "Blue" has nothing for the body, so the lookup falls back to the default skin.
    EXPECT_EQ(s.SlotAttachment(body)->image, "Figures/Test/Red");

    LogCapture log;
    // An unknown skin is refused with one warning, and the current skin stays on.
    EXPECT_FALSE(figure->SetSkin("Glow_99"));
    EXPECT_EQ(s.skinName(), "Blue");
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(FxFigures, TheDrawnFigureShowsTheCurrentSkinInDrawOrder) {
    // Screen: world (1, 2) is pixel (640, 1160); the hand is 150 pixels right of the root.
    Image frame = Frame();
    // A unit is 100 pixels and the screen centre is (540, 960), so world (1, 2) lands at (640,
    // 1160). The probe at 720 falls in the gap between body and tip.
    EXPECT_TRUE(Near(At(frame, 640, 1160), RED)) << Show(At(frame, 640, 1160));
    EXPECT_TRUE(Near(At(frame, 790, 1160), RED)) << Show(At(frame, 790, 1160));
    EXPECT_TRUE(Near(At(frame, 720, 1160), BLACK)) << Show(At(frame, 720, 1160));
    figure->SetSkin("Blue");
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 790, 1160), BLUE)) << Show(At(frame, 790, 1160));
    EXPECT_TRUE(Near(At(frame, 640, 1160), RED)) << Show(At(frame, 640, 1160));
}

TEST_F(FxFigures, TheAnimatorStartsInItsDefaultStateJumpsAndMovesOnWhenAnAnimationEnds) {
    SkeletonAnimator& animator = *figure->animator();
    EXPECT_EQ(animator.currentState(), "Rest");
    ASSERT_TRUE(figure->PlayState("Paint"));
    EXPECT_EQ(figure->state()->GetCurrent(0)->animation->name, "Swing");
    EXPECT_TRUE(figure->state()->GetCurrent(0)->loop);
    // "Swing" reaches its end twice in this time, yet a looping state does not move on.
    Seconds(2.5f);
    EXPECT_EQ(animator.currentState(), "Paint");  // a looping state stays

    ASSERT_TRUE(figure->PlayState("Stop"));
    EXPECT_EQ(figure->state()->GetCurrent(0)->animation->name, "Out");
    EXPECT_FALSE(figure->SetTrigger("nothing"));
    // The trigger leads from "Stop" to "Paint" while "Out" is still running, so it does not wait
    // for the animation to end.
    EXPECT_TRUE(figure->SetTrigger("go"));
    EXPECT_EQ(animator.currentState(), "Paint");

    figure->PlayState("Stop");
    // "Out" takes 0.5 s. Once it ends, "Stop" moves on to "Rest" without a trigger.
    Seconds(0.6f);
    EXPECT_EQ(animator.currentState(), "Rest");
    EXPECT_EQ(figure->state()->GetCurrent(0)->animation->name, "Rest");

    LogCapture log;
    EXPECT_FALSE(figure->PlayState("Dance"));
    EXPECT_EQ(animator.currentState(), "Rest");
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(FxFigures, CompletionIsReportedAtEachLoopEndAndOnceForAOneShot) {
    std::vector<std::string> completed;
    figure->state()->AddCompleteListener(
        [&](int track, const std::string& name) { completed.push_back(std::to_string(track) + ":" + name); });
    figure->state()->ClearTracks();  // the animator's looping default state would report too
    figure->SetAnimation(1, "Swing", true);
    Seconds(2.5f);
    // Entries read track:animation. "Swing" ends at 1 s and 2 s within the 2.5 s, hence two.
    EXPECT_EQ(completed, (std::vector<std::string>{"1:Swing", "1:Swing"}));
    completed.clear();
    figure->state()->ClearTracks();
    figure->SetAnimation(0, "Out", false);
    Seconds(2);
    // "Out" ends at 0.5 s and then holds its pose for the rest of the 2 s without reporting again.
    EXPECT_EQ(completed, (std::vector<std::string>{"0:Out"}));
}

TEST_F(FxFigures, AnimationsFollowTheTimeScaleTheirOwnSpeedAndUnscaledTime) {
    struct Case {
        const char* name;
        float gameTimeScale;
        float speed;
        bool unscaled;
        // The root starts at 1 and moves 4 units a second to the left: 0.25 s gives 0, and double
        // speed gives the full 2 units, -1.
        float rootX;  // after 0.25 s of "Out"
    } cases[] = {
        {"normal", 1, 1, false, 0},
        {"twice as fast", 1, 2, false, -1},
        {"frozen by the time scale", 0, 1, false, 1},
        {"unscaled ignores the time scale", 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure->SetTimeScale(c.speed);
        figure->SetUseUnscaledTime(c.unscaled);
        Time::SetTimeScale(c.gameTimeScale);
        // Restarts from time 0. For the frozen case this alone must bring the root back to 1,
        // since the case before left it at -1.
        figure->SetAnimation(0, "Out", false);
        Seconds(0.25f);
        EXPECT_NEAR(Bone("root").x, c.rootX, 0.02f);
        Time::SetTimeScale(1);
    }
}

TEST_F(FxFigures, AMissingPictureLogsOneErrorAndTheRestStillDraws) {
    LogCapture log;
    figure->SetSkin("Broken");
    Image frame;
    // Three frames need the picture three times, yet the error may appear only once.
    for (int i = 0; i < 3; ++i) frame = Frame();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Figures/Test/Nowhere"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("Broken"), std::string::npos) << log.errors[0];
    EXPECT_TRUE(Near(At(frame, 640, 1160), RED));
    // The tip's place stays empty; the body, whose picture exists, is drawn as before.
    EXPECT_TRUE(Near(At(frame, 790, 1160), BLACK));
}

TEST_F(FxFigures, AMissingFigureLeavesAnEmptyComponentThatDoesNothing) {
    LogCapture log;
    EXPECT_FALSE(figure->SetSkeletonDataPath("Figures/Missing"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Figures/Missing"), std::string::npos) << log.errors[0];
    // The failed load also drops the figure that SetUp had loaded, so the calls below find no
    // skeleton and report failure, and the frame shows background only.
    EXPECT_EQ(figure->skeleton(), nullptr);
    EXPECT_FALSE(figure->SetSkin("Blue"));
    EXPECT_FALSE(figure->PlayState("Paint"));
    EXPECT_FALSE(figure->BoneWorldPosition("root"));
    Step(5);
    EXPECT_TRUE(Frame().IsSingleColor());
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* key;   // the error names this key...
    const char* line;  // ...and this line, when there is one
};

TEST(FxSkeletonData, BrokenFiguresAreRefusedWithTheFileKeyAndLine) {
    const BrokenCase cases[] = {
        {"syntax error", "{\n  \"bones\": [ {\n  \"name\": }\n]}", "", "line 3"},
        {"no bones", "{ \"slots\": [] }", "missing key 'bones'", ""},
        {"unknown parent", "{ \"bones\": [\n { \"name\": \"root\" },\n { \"name\": \"arm\", \"parent\": \"leg\" } ] }",
         "bones[1].parent", "line 3"},
        {"slot on an unknown bone",
         "{ \"bones\": [ { \"name\": \"root\" } ],\n \"slots\": [ { \"name\": \"s\", \"bone\": \"x\" } ] }",
         "slots[0].bone", "line 2"},
        {"skin of an unknown slot",
         "{ \"bones\": [ { \"name\": \"root\" } ], \"slots\": [],\n \"skins\": { \"default\": { \"ghost\": { "
         "\"image\": \"a\" } } } }",
         "skins.default.ghost", "line 2"},
        {"key without a number",
         "{ \"bones\": [ { \"name\": \"root\" } ],\n \"animations\": { \"A\": { \"duration\": 1, \"bones\": "
         "{ \"root\": { \"rotate\": "
         "[ { \"time\": 0, \"value\": \"up\" } ] } } } } }",
         "animations.A.bones.root.rotate[0].value", ""},
        {"state of an unknown animation",
         "{ \"bones\": [ { \"name\": \"root\" } ],\n \"states\": { \"Paint\": \"Missing\" } }", "states.Paint",
         "line 2"},
        {"number beyond a float", "{ \"bones\": [ { \"name\": \"root\",\n \"x\": 1e300 } ] }",
         "key 'bones[0].x': the number 1e+300 is out of range for a float", "(line 2)"},
        {"curve entry beyond a float",
         "{ \"bones\": [ { \"name\": \"root\" } ],\n \"animations\": { \"A\": { \"duration\": 1, \"bones\": "
         "{ \"root\": { \"rotate\": "
         "[ { \"time\": 0, \"value\": 1, \"curve\": [0, -1e39, 1, 1] } ] } } } } }",
         "animations.A.bones.root.rotate[0].curve[1]", ""},
        {"default state unknown",
         "{ \"bones\": [ { \"name\": \"root\" } ], \"animations\": { \"A\": {} },\n \"states\": { \"S\": "
         "\"A\" }, "
         "\"defaultState\": \"T\" }",
         "defaultState", ""},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The second argument is the name the error must carry; the text itself comes from the
        // table.
        EXPECT_EQ(SkeletonData::Parse(c.text, "Skeletons/Bad.json"), nullptr);
        // Exactly one error per broken figure. The assertion also guards the index on the next
        // line.
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string& e = log.errors[0];
        EXPECT_NE(e.find("Skeletons/Bad.json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.key), std::string::npos) << e;
        EXPECT_NE(e.find(c.line), std::string::npos) << e;
    }
}

// The figures the art tools generate must read cleanly, carry what the stations ask of them, and draw.
class FxGeneratedFigures : public FxWorld {};

TEST_F(FxGeneratedFigures, CarryTheSkinsAndStatesTheGameUsesAndDrawWithoutErrors) {
    const std::filesystem::path resources = std::filesystem::path(PINAVELI_CONTENT_DIR) / "Resources";
    // One generated figure stands for the whole set: without it the test is skipped, not failed.
    if (!std::filesystem::exists(resources / "Skeletons/PowderBrush.json")) GTEST_SKIP() << "content not generated";
    ResourceStore::SetRoot(resources);
    struct Expect {
        const char* path;
        // Each entry needs at least one skin, because the last one is put on below. States and
        // animations may be empty and are checked before use.
        std::vector<std::string> skins, states, animations;
    } figures[] = {
        {"Skeletons/PowderBrush", {"default", "Normal_1", "Normal_13", "Glow_1", "Glow_10"}, {"Paint", "Stop"}, {}},
        {"Skeletons/StencilBrush", {"default", "Normal_1", "Normal_11"}, {"Paint", "Stop"}, {}},
        {"Skeletons/Customer", {"Customer_1", "Customer_12"}, {}, {"In", "Out"}},
    };
    for (const Expect& f : figures) {
        SCOPED_TRACE(f.path);
        // Opened before the load, so an error from reading, posing or drawing is caught by the
        // check at the end.
        LogCapture log;
        auto data = SkeletonData::Load(f.path);
        ASSERT_NE(data, nullptr) << (log.errors.empty() ? "" : log.errors[0]);
        for (const auto& s : f.skins) EXPECT_NE(data->FindSkin(s), nullptr) << s;
        for (const auto& s : f.states) EXPECT_NE(data->FindState(s), nullptr) << s;
        for (const auto& a : f.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << a;

        auto* object = GameObject::Create("Figure");
        auto* figure = object->AddComponent<SkeletonAnimation>();
        figure->SetSkeletonData(data);
        EXPECT_TRUE(figure->SetSkin(f.skins.back()));
        if (!f.states.empty()) {
            EXPECT_TRUE(figure->PlayState(f.states.front()));
        }
        if (!f.animations.empty()) {
            EXPECT_TRUE(figure->SetAnimation(0, f.animations.front(), false));
        }
        Step(20);
        EXPECT_FALSE(Frame().IsSingleColor()) << "nothing drawn";
        EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());
        // Removed before the next figure, whose "nothing drawn" check would otherwise pass on this
        // one's pixels.
        GameObject::DestroyImmediate(object);
    }
    ResourceStore::SetRoot({});
}

}  // namespace
