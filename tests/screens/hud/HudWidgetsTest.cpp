/*
 * Steps a progress bar and a steps bar through table-driven cases and compares what they show with
 * the values worked out in the tables. The progress bar tests follow a slide frame by frame until
 * its callback reports the end, and also check that a jump replaces a running slide. The steps bar
 * test calls Init, then NextStep a number of times, and reads the markers back as one letter per
 * slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/StepsUIController.h"
#include "tests/support/AppHarness.h"

namespace {

struct SlideCase {
    const char* name;
    // A fixedDuration of -1 selects DURATION, which these cases take as one second for a whole
    // bar. Half a bar at a fixed 1.5 s takes 0.5 * 1.5 = 0.75 s.
    float from, to, fixedDuration, seconds;
};

class ProgressBarSliding : public ::testing::TestWithParam<SlideCase> {};

// A slide runs at one speed: a whole bar in DURATION (or the fixed duration), so the time is
// proportional to the distance.
TEST_P(ProgressBarSliding, TakesTheBarsTimeInProportionToTheDistance) {
    const SlideCase c = GetParam();
    Testing::AppHarness harness;
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    auto* slider = bar->AddComponent<Engine::Slider>();
    auto* progress = bar->AddComponent<CoreUI::ProgressBarUIController>();
    progress->progress = slider;
    progress->SetProgress(c.from, false);
    ASSERT_FLOAT_EQ(slider->value(), c.from);
    EXPECT_FLOAT_EQ(progress->SlideSeconds(c.from, c.to, c.fixedDuration), c.seconds);

    bool done = false;
    progress->SetProgress(
        c.to, true, [&done] { done = true; }, c.fixedDuration);
    int frames = 0;
    // The cap of 600 frames, ten seconds at 60 a second, turns a callback that never comes into a
    // failed check instead of an endless loop.
    while (!done && frames < 600) {
        harness.Step();
        ++frames;
        // The frame that finishes is left to the exact check after the loop, and the test on
        // seconds keeps a zero out of the division below.
        if (!done && c.seconds > 0) {
            // Linear: the bar is where the clock says it should be.
            const float t = std::min(1.0f, static_cast<float>(frames) / 60.0f / c.seconds);
            EXPECT_NEAR(slider->value(), c.from + (c.to - c.from) * t, 0.02f) << "frame " << frames;
        }
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(slider->value(), c.to);
    // A slide ends on a whole frame: 1/7 s is about 8.6 frames, so finishing on the ninth is still
    // in range.
    EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarSliding,
                         ::testing::Values(SlideCase{"QuarterToThreeQuarters", 0.25f, 0.75f, -1, 0.5f},
                                           SlideCase{"QuarterToThreeQuartersFixed", 0.25f, 0.75f, 1.5f, 0.75f},
                                           SlideCase{"WholeBarDown", 1, 0, -1, 1},
                                           SlideCase{"OneFlakeOfSeven", 0, 1.0f / 7, -1, 1.0f / 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressBar, WithoutSlidingItJumpsAndActsAtOnce) {
    Testing::AppHarness harness;
    Engine::GameObject* bar = Engine::GameObject::Create("Bar");
    auto* progress = bar->AddComponent<CoreUI::ProgressBarUIController>();
    progress->progress = bar->AddComponent<Engine::Slider>();
    progress->SetProgress(0.9f, true);
    harness.Step(5);
    int acted = 0;
    progress->SetProgress(0.4f, false, [&acted] { ++acted; });
    EXPECT_EQ(acted, 1);
    EXPECT_FLOAT_EQ(progress->progress->value(), 0.4f);
    // 90 frames are 1.5 s, longer than a whole bar takes, so a slide still running would have
    // moved the value by then.
    harness.Step(90);
    EXPECT_FLOAT_EQ(progress->progress->value(), 0.4f) << "the earlier slide was stopped";
}

// The steps bar: markers shown per customer, and where each stands after some NextStep calls.
struct StepsCase {
    const char* name;
    int amount;
    int nextSteps;
    const char* markers;  // per slot: i inactive, p in progress, c completed, - hidden
    // Counts from 1 and is not clamped: five calls on three steps leave it at 6 while the markers
    // stay completed.
    int stepId;
};

class StepsBar : public ::testing::TestWithParam<StepsCase> {};

TEST_P(StepsBar, MarkersFollowTheCustomersSteps) {
    const StepsCase c = GetParam();
    Testing::AppHarness harness;
    Engine::GameObject* root = Engine::GameObject::Create("Steps");
    auto* steps = root->AddComponent<StepsUIController>();
    steps->completed = Engine::Sprite::Create(nullptr);
    steps->inprogress = Engine::Sprite::Create(nullptr);
    steps->inactive = Engine::Sprite::Create(nullptr);
    for (int k = 0; k < 4; ++k)
        steps->steps.push_back(Engine::GameObject::Create("Step", root->transform())->AddComponent<Engine::UIImage>());
    steps->Init(c.amount);
    for (int i = 0; i < c.nextSteps; ++i) steps->NextStep();
    // Out-of-range completions change nothing.
    if (steps->stepId > steps->amountStep) steps->OnStepComplete();

    std::string seen;
    for (Engine::UIImage* marker : steps->steps) {
        const auto& sprite = marker->sprite();
        // Visibility is tested first, because a hidden slot counts as '-' whatever sprite it
        // holds.
        seen += !marker->gameObject()->activeSelf() ? '-'
                : sprite == steps->completed        ? 'c'
                : sprite == steps->inprogress       ? 'p'
                                                    : 'i';
    }
    EXPECT_EQ(seen, c.markers);
    EXPECT_EQ(steps->stepId, c.stepId);
    EXPECT_TRUE(root->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepsBar,
    ::testing::Values(StepsCase{"TutorialStart", 3, 0, "pii-", 1}, StepsCase{"NormalStart", 4, 0, "piii", 1},
                      StepsCase{"AfterTheDrill", 4, 1, "cpii", 2}, StepsCase{"TutorialDone", 3, 3, "ccc-", 4},
                      StepsCase{"MoreCallsThanSteps", 3, 5, "ccc-", 6}, StepsCase{"NormalDone", 4, 4, "cccc", 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
