/*
 * Steps a small application world and follows the horizontal position of the two powder widgets
 * while they wait for a picture. Each test puts a rect transform and an image on a new object,
 * adds the controller, hands it the rect through myRect and then calls Show. One parameterised
 * body covers both controllers, and a separate test covers a picture that is missing.
 */
#include <gtest/gtest.h>

#include "PolishTestSupport.h"
#include "engine/ui/UIImage.h"
#include "stations/polish/PowderPolishUIController.h"
#include "stations/polish/PowderUIController.h"

using namespace PolishTest;

namespace {

struct WidgetCase {
    const char* name;
    bool bottle;
    Engine::Vec2 hidePos;
    float seconds;
};

class PowderWidget : public testing::TestWithParam<WidgetCase> {};

// The jar and the bottle wait hidden for their picture, then slide from hidePos to showPos.
TEST_P(PowderWidget, SlidesInOnceItsPictureHasArrived) {
    PolishWorld world;
    const WidgetCase& c = GetParam();
    auto* object = Engine::GameObject::Create("Widget", world.canvas);
    auto* rect = object->ReplaceTransform<Engine::RectTransform>();
    object->AddComponent<Engine::UIImage>();
    GamePlay::PowderUIController* widget = c.bottle ? object->AddComponent<GamePlay::PowderPolishUIController>()
                                                    : object->AddComponent<GamePlay::PowderUIController>();
    widget->myRect = rect;
    EXPECT_EQ(widget->hidePos.x, c.hidePos.x);
    // Parked away from both end positions, so the check after Show proves that Show itself moves
    // the rect to hidePos.
    rect->SetAnchoredPosition({300, 300});

    widget->Show("ColorIcons/Powders/Normal/2/Powder.png");
    EXPECT_EQ(rect->anchoredPosition().x, c.hidePos.x);
    // Loading takes an unknown number of frames, so the slide is timed from the frame in which the
    // sprite appears.
    ASSERT_TRUE(world.harness.StepUntil([&] { return rect->GetComponent<Engine::UIImage>()->sprite() != nullptr; }));
    world.harness.StepSeconds(c.seconds * 0.5f);
    EXPECT_GT(rect->anchoredPosition().x, c.hidePos.x);
    EXPECT_LT(rect->anchoredPosition().x, 0.0f);
    // The extra 0.05 s carries the slide past its end, where the position must equal showPos
    // exactly.
    world.harness.StepSeconds(c.seconds * 0.5f + 0.05f);
    EXPECT_EQ(rect->anchoredPosition().x, widget->showPos.x);
}

std::string WidgetName(const testing::TestParamInfo<WidgetCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Widgets, PowderWidget,
                         testing::Values(WidgetCase{"Jar", false, {-545, 0}, 0.5f},
                                         WidgetCase{"Bottle", true, {-680, 0}, 0.75f}),
                         WidgetName);

TEST(PowderWidgetMissing, AMissingPictureLeavesTheWidgetHidden) {
    PolishWorld world;
    auto* object = Engine::GameObject::Create("Widget", world.canvas);
    auto* rect = object->ReplaceTransform<Engine::RectTransform>();
    object->AddComponent<Engine::UIImage>();
    auto* widget = object->AddComponent<GamePlay::PowderUIController>();
    widget->myRect = rect;
    widget->Show("ColorIcons/Powders/Normal/99/Powder.png");
    // One second outlasts the jar's 0.5 s slide, so a slide started by mistake would show here.
    world.harness.StepSeconds(1);
    EXPECT_EQ(rect->anchoredPosition().x, widget->hidePos.x);
}

}  // namespace
