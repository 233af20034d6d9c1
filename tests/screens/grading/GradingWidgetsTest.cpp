#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game/GameController.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "tests/support/AppHarness.h"
#include "tests/support/LogCapture.h"

namespace {

using CoreUI::GradingScreenUIController;

struct HeartsCase {
    const char* name;
    int from, to, step;
};

class HeartsCounting : public testing::TestWithParam<HeartsCase> {};

// After half a second the hearts move in about 25 equal steps over the given time, and the last
// value shown is exactly the end drawn, even when the steps do not divide the distance.
TEST_P(HeartsCounting, StepsEvenlyAndEndsExactlyOnTheEnd) {
    const HeartsCase c = GetParam();
    Testing::AppHarness harness;
    Engine::GameObject* object = Engine::GameObject::Create("Grading");
    auto* screen = object->AddComponent<GradingScreenUIController>();
    screen->heartTxt = object->AddComponent<Engine::Text>();
    screen->heartTxt->SetText(std::to_string(c.from));
    screen->StartTask(screen->HeartsChanging(1.5f, c.from, c.to));

    std::vector<int> shown;
    int firstChange = -1, frames = 0;
    for (; frames < 300; ++frames) {
        const int value = std::stoi(screen->heartTxt->text());
        if (value != (shown.empty() ? c.from : shown.back())) {
            if (firstChange < 0) firstChange = frames;
            shown.push_back(value);
        }
        if (!shown.empty() && shown.back() == c.to) break;
        harness.Step();
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), c.to);
    EXPECT_EQ(shown.front(), c.from + c.step);
    for (std::size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], c.step) << "value " << i;
    EXPECT_NEAR(firstChange / 60.0f, 0.5f + 1.5f / std::abs(c.to - c.from) * std::abs(c.step), 2.5f / 60);
    // About the time given: each of the ~25 waits ends on a frame, so it may run up to a frame long.
    EXPECT_NEAR(frames / 60.0f, 0.5f + 1.5f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeartsCounting,
                         testing::Values(HeartsCase{"FifteenHundredToThreeThousandBySixty", 1500, 3000, 60},
                                         HeartsCase{"WidestDraw", 1500, 4999, 139},
                                         HeartsCase{"UnevenDistance", 2499, 3000, 20},
                                         HeartsCase{"SmallDistanceByOne", 10, 30, 1},
                                         HeartsCase{"Down", 3000, 1500, -60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen's progress widgets on their own, with the progress the home screen showed set on the
// game controller.
class ProgressSlide : public testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        game = managers->AddComponent<GameController>();
        Engine::GameObject* object = Engine::GameObject::Create("Grading");
        object->ReplaceTransform<Engine::RectTransform>();
        screen = object->AddComponent<GradingScreenUIController>();
        Engine::GameObject* bar = Engine::GameObject::Create("Bar", object->transform());
        bar->ReplaceTransform<Engine::RectTransform>();
        screen->progressBar = bar->AddComponent<CoreUI::ProgressBarUIController>();
        screen->progressBar->progress = bar->AddComponent<Engine::Slider>();
        Engine::GameObject* icon = Engine::GameObject::Create("Icon", object->transform());
        icon->ReplaceTransform<Engine::RectTransform>();
        screen->progressIcon = icon->AddComponent<Engine::UIImage>();
        Engine::GameObject* temp = Engine::GameObject::Create("Temp", object->transform());
        temp->ReplaceTransform<Engine::RectTransform>();
        screen->tempImg = temp->AddComponent<Engine::UIImage>();
        screen->loading = Engine::GameObject::Create("Loading", object->transform());
        screen->loading->SetActive(false);
    }

    Testing::AppHarness harness;
    GameController* game = nullptr;
    GradingScreenUIController* screen = nullptr;
};

struct SlideCase {
    const char* name;
    float last, next;
    bool barShown;
    float barEnd;
    bool waitsForIcon;  // the icon is hidden and the spinner shown until the next icon arrives
};

class ProgressSlideCases : public ProgressSlide, public testing::WithParamInterface<SlideCase> {};

TEST_P(ProgressSlideCases, SlidesFromWhatTheHomeScreenShowed) {
    const SlideCase c = GetParam();
    game->lastProgressData.value = c.last;
    screen->progressBar->SetProgress(std::max(0.0f, c.last), false);
    screen->progressIcon->gameObject()->SetActive(true);
    screen->SetProgressValue(c.next);
    screen->SlidingProgress();
    harness.StepSeconds(0.5f + 1.5f + 0.2f);

    Engine::GameObject* bar = screen->progressBar->gameObject();
    EXPECT_EQ(bar->activeSelf(), c.barShown);
    if (c.barShown) {
        EXPECT_FLOAT_EQ(screen->progressBar->progress->value(), c.barEnd);
    }
    EXPECT_EQ(screen->loading->activeSelf(), c.waitsForIcon);
    EXPECT_EQ(screen->progressIcon->gameObject()->activeSelf(), !c.waitsForIcon);
    if (!c.waitsForIcon) return;

    // The new item's icon arrives: it replaces the spinner, placed for its kind.
    auto picture = Engine::Sprite::Create(Engine::Texture::CreateBlank(8, 8, "next icon"));
    screen->tempImg->SetSprite(picture);
    screen->nextProgressData.type = GamePlay::CustomerRequestType::Shape;
    screen->nextProgressData.icon = "ShapeRequestIcons/3.png";
    harness.Step(2);
    EXPECT_FALSE(screen->loading->activeSelf());
    EXPECT_TRUE(screen->progressIcon->gameObject()->activeSelf());
    EXPECT_EQ(screen->progressIcon->sprite(), picture);
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(screen->progressIcon->transform());
    EXPECT_EQ(rect->sizeDelta(), (Engine::Vec2{180, 180}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressSlideCases,
                         testing::Values(SlideCase{"NothingShownBefore", -1, 0.5f, false, 0, false},
                                         SlideCase{"OnTowardsTheItem", 0.3f, 0.6f, true, 0.6f, false},
                                         SlideCase{"ItemJustReachedRestartsNearZero", 0.9f, 0.01f, true, 0.01f, true},
                                         SlideCase{"DayEndedRestartsAtZero", 0.5f, 0.0f, true, 0.0f, true},
                                         SlideCase{"NoNextItemFillsAndHides", 0.8f, -1, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A next-unlock icon that cannot be loaded runs no completion of its own; the grade is revealed all
// the same, rather than leaving the screen under its cover for good.
TEST_F(ProgressSlide, AnIconThatCannotBeLoadedStillRevealsTheGrade) {
    Testing::LogCapture log;
    screen->SetShapeProgressIcon(99);
    harness.Step(30);
    EXPECT_TRUE(screen->revealed());
    EXPECT_TRUE(screen->nextProgressData.icon.empty());
    ASSERT_FALSE(log.warnings.empty());
    EXPECT_NE(log.warnings.back().find("ShapeRequestIcons/99.png"), std::string::npos) << log.warnings.back();
}

}  // namespace
