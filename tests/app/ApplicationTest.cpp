/*
 * Checks the application from the outside, through a harness that starts it, steps its frames and
 * plays scripted touches. The tests cover a run that ends in a screenshot, input and camera
 * coordinates, a button tap, the order of work inside a fixed step, and the tear-down. Each one
 * builds its own harness, so no running application is carried from one test to the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/SampleScene.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureCache.h"
#include "engine/input/Input.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/task/TaskScheduler.h"
#include "engine/template/TemplateStore.h"
#include "engine/time/Time.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "tests/support/AppHarness.h"

using namespace Engine;

TEST(Application, HeadlessRunCapturesTheSampleSceneAtFullSize) {
    AppOptions o;
    o.quitAfterSeconds = 0.5;
    // The process id in the name keeps test processes running side by side from writing the same
    // picture.
    o.capturePath =
        (std::filesystem::temp_directory_path() / ("pinaveli_capture_test_" + std::to_string(getpid()) + ".png"))
            .string();
    Testing::AppHarness harness(o);
    ASSERT_TRUE(harness.ok());
    Pinaveli::BuildSampleScene();
    EXPECT_EQ(harness.app().Run(), 0);
    // The run can end up to one frame past the limit, so the tolerance is 1/60 s, about 0.0167,
    // plus a little for rounding.
    EXPECT_NEAR(Time::unscaledTime(), 0.5, 1.0 / 60 + 1e-6) << "virtual seconds";
    auto image = Image::Load(o.capturePath);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 1080);
    EXPECT_EQ(image->height(), 1920);
    // A blank picture would pass the size checks, so this one asks that something was really
    // drawn.
    EXPECT_FALSE(image->IsSingleColor(8));
}

TEST(Application, ScriptedPressReachesInputInReferenceSpace) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    harness.Press({540, 960});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The parentheses around the Vec2 keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 960}));
    harness.MoveTo({100, 200});
    EXPECT_TRUE(Input::GetMouseButton(0));
    harness.Release();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The release reports the place the pointer was moved to, not the place of the press.
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
}

TEST(Application, WorldPointsMapThroughTheCamera) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    Pinaveli::BuildSampleScene();
    harness.Step();
    const Vec2 centre = Testing::AppHarness::WorldToPixels({0, 0});
    EXPECT_NEAR(centre.x, 540, 0.5);
    EXPECT_NEAR(centre.y, 960, 0.5);
    // The scale is 100 pixels to a unit around the centre: 540 + 5.4 * 100 = 1080 and 960 + 9.6 *
    // 100 = 1920.
    const Vec2 corner = Testing::AppHarness::WorldToPixels({5.4f, 9.6f});
    EXPECT_NEAR(corner.x, 1080, 0.5);
    EXPECT_NEAR(corner.y, 1920, 0.5);
}

TEST(Application, TappingTheSampleButtonGoesThroughTheWholeInputChain) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    Pinaveli::BuildSampleScene();
    harness.Step();
    Text* label = harness.Find("Canvas/PlayButton/Label")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    harness.Press({540, 320});
    EXPECT_EQ(label->text(), "Play") << "a button reacts on release";
    harness.Release();
    EXPECT_EQ(label->text(), "Tapped 1");
    // The drag begins on the button and ends 580 higher, so the count has to stay at 1.
    harness.Drag({540, 320}, {540, 900});
    EXPECT_EQ(label->text(), "Tapped 1") << "released outside: no click";
}

namespace {
// Jumps its body into a trigger zone from inside FixedUpdate and notes, frame by frame, what it saw.
class JumpingProbe : public Behaviour {
public:
    // Borrowed from the test, and to be set before the first fixed step, because Note uses it
    // without a check.
    std::vector<std::string>* seen = nullptr;
    int fixedSteps = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // The height is noted before the jump below, so step 3 still records y=5 and the new place
        // shows up as y=0 in step 4.
        Note("fixed " + std::to_string(fixedSteps) +
             " at y=" + std::to_string(static_cast<int>(gameObject()->GetComponent<Rigidbody2D>()->position().y)));
        if (fixedSteps == 3) transform()->SetPosition({0, 0, 0});
    }
    void OnTriggerEnter2D(Collider2D&) override { Note("enter"); }

private:
    void Note(const std::string& what) { seen->push_back("frame " + std::to_string(Time::frameCount()) + ": " + what); }
};
}  // namespace

TEST(Application, AFixedStepRunsFixedUpdateThenPhysicsThenTriggerEvents) {
    Testing::AppHarness harness;
    ASSERT_TRUE(harness.ok());
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetIsTrigger(true);
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 5, 0});
    // Without gravity the ball stays at y=5, clear of the zone around the origin, until the probe
    // moves it.
    ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    std::vector<std::string> seen;
    ball->AddComponent<JumpingProbe>()->seen = &seen;
    // The number of the next frame to run, which is offset 0 below. That frame adds 1/60 s, less
    // than one 0.02 s step, so it runs none; the second brings the total to about 0.033 s and runs
    // step 1, which is why the list starts at frame(1).
    const long long first = Time::frameCount() + 1;
    harness.StepUntil([&] { return seen.size() >= 5; });
    // 1/60 s frames and 0.02 s steps: the first steps fall one to a frame. The jump made in step 3
    // moves the body and raises its trigger event in that same step, so in that same frame.
    auto frame = [first](int offset) { return "frame " + std::to_string(first + offset) + ": "; };
    EXPECT_EQ(seen,
              (std::vector<std::string>{frame(1) + "fixed 1 at y=5", frame(2) + "fixed 2 at y=5",
                                        frame(3) + "fixed 3 at y=5", frame(3) + "enter", frame(4) + "fixed 4 at y=0"}));
}

TEST(Application, ClosingItTearsDownEverySubsystemItOwned) {
    {
        Testing::AppHarness harness;
        ASSERT_TRUE(harness.ok());
        Pinaveli::BuildSampleScene();
        harness.Step(3);
        ASSERT_TRUE(Graphics::IsOpen());
        // Shows that the scene really filled the cache, so finding it gone afterwards means
        // something.
        ASSERT_GT(TextureCache::Get().size(), 0u);
    }
    // Checked after the inner block, since the harness closes the application when it goes out of
    // scope.
    EXPECT_FALSE(Graphics::IsOpen());
    EXPECT_FALSE(SubsystemSlot<World>::Exists()) << "the objects went first, with nothing recreated after";
    EXPECT_FALSE(SubsystemSlot<TextureCache>::Exists());
    EXPECT_FALSE(SubsystemSlot<FontCache>::Exists());
    EXPECT_FALSE(SubsystemSlot<PhysicsWorld>::Exists());
    EXPECT_FALSE(SubsystemSlot<TemplateStore>::Exists());
    EXPECT_FALSE(SubsystemSlot<TaskScheduler>::Exists());
}
