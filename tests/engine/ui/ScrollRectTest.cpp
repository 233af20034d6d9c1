#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace UiTest {
namespace {

// A 600 x 800 vertical list in the middle of a 1080 x 1920 canvas (one unit per pixel), its content
// 2400 high and hung from the top, so it can scroll 1600 units.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        UIImage* view = MakeImage("Scroll", canvas->transform(), {0, 0}, {600, 800});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect("Content", view->transform(), {0, 0}, {0, 2400});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        scroll->SetContent(content);
    }

    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, ContentFollowsTheFingerFromWhereTheDragStarts) {
    // Ten frames of 30 pixels up: the drag starts on the first move, so 270 of the 300 pixels count.
    DragPath({540, 700}, {540, 1000}, 10, false);
    EXPECT_NEAR(y(), 270, 0.01f);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);
    // Sideways movement does nothing to a vertical list.
    MoveTo({700, 1000});
    EXPECT_NEAR(y(), 270, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);
}

TEST_F(ScrollTest, InertiaCarriesTheContentOnAfterReleaseAndDiesDown) {
    DragPath({540, 600}, {540, 900}, 10, true);
    const float atRelease = y();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 500);  // about 30 px a frame at 60 frames a second
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_GT(y(), atRelease + 100);
    EXPECT_LT(scroll->velocity().y, speed);
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(scroll->velocity().y, 0);
    const float rest = y();
    Frame();
    EXPECT_EQ(y(), rest);
    EXPECT_LE(rest, 1600.01f);
}

TEST_F(ScrollTest, ElasticContentResistsOverPullAndSpringsBack) {
    // Pulling the top of the list down by 400: it follows with resistance.
    DragPath({540, 1100}, {540, 700}, 8, false);
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), -350);
    Release({540, 700});
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragPath({540, 1100}, {540, 700}, 8, true);
    EXPECT_NEAR(y(), 0, 0.01f);
    DragPath({540, 600}, {540, 1350}, 20, true);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(y(), 1600, 0.01f);
}

// The mouse wheel moves the list under the pointer as a drag of the same length would, and stops at
// the ends where a drag would stretch; outside the list it moves nothing.
TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointerAndStopsAtItsEnds) {
    MoveTo({540, 960});
    EventSystem::QueueScroll({0, 300});  // as a drag 300 pixels up
    Frame();
    EXPECT_NEAR(y(), 300, 0.01f);
    EXPECT_EQ(scroll->velocity().y, 0) << "no coasting after a wheel notch";
    EventSystem::QueueScroll({0, -1000});
    Frame();
    EXPECT_NEAR(y(), 0, 0.01f) << "stopped at the top, not stretched past it";
    EventSystem::QueueScroll({0, 5000});
    Frame();
    EXPECT_NEAR(y(), 1600, 0.01f);
    MoveTo({100, 100});
    EventSystem::QueueScroll({0, -300});
    Frame();
    EXPECT_NEAR(y(), 1600, 0.01f) << "the pointer is not over the list";
    // A list that scrolls only sideways takes the wheel's turn as sideways travel.
    scroll->horizontal = true;
    scroll->vertical = false;
    content->SetSizeDelta({1200, 2400});
    MoveTo({540, 960});
    const float x = content->anchoredPosition().x;
    EventSystem::QueueScroll({0, 200});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().x, x - 200, 0.01f);
    EXPECT_NEAR(y(), 1600, 0.01f);
}

TEST_F(ScrollTest, NormalizedPositionSpansTheScrollableRange) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1600, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 1200, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4f);
    Frame();
    EXPECT_NEAR(y(), 1200, 0.01f);  // no drift afterwards
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    UIImage* item = MakeImage("Item", content, {0, -100}, {500, 150});
    item->rectTransform()->SetAnchorMin({0.5f, 1});
    item->rectTransform()->SetAnchorMax({0.5f, 1});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The item's centre is 100 below the list's top edge (1360): at y 1260.
    DragPath({540, 1260}, {540, 1500}, 6, false);
    EXPECT_FALSE(button->isPressed());
    Release({540, 1500});
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(y(), 150);
    // A plain tap on it still clicks once the list is back at the top.
    scroll->SetVerticalNormalizedPosition(1);
    Frame();
    Press({540, 1260});
    Release({540, 1260});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace UiTest
