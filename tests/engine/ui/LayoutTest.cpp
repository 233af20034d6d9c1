/*
 * Checks where canvas elements end up, from the fit of the canvas to the window down to rows of
 * items in a layout group. Most tests build a canvas and rectangles with the fixture's helpers,
 * change anchors, pivot, size or parent, and compare world corners or positions with values worked
 * out by hand. Corner 0 is the lower-left and corner 2 the upper-right, while corner 1 is read for
 * the top edge. World coordinates are canvas units with the origin at the lower-left. After a
 * window resize, Canvas::UpdateLayouts must run before positions are read.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace UiTest {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// A window in pixels and the size in reference units that its canvas should get.
struct FitCase {
    int width, height;
    Vec2 canvasSize;
};

class CanvasFitTest : public UiFixture, public testing::WithParamInterface<FitCase> {};

// The screen orchestration's fitting rule, written out independently of the scaler.
Vec2 OrchestrationSize(float w, float h) {
    // A window narrower than the reference (width / height below 0.5625) keeps the width of 1080
    // and gains height: 1080 x 2400 stays as it is. Any other keeps the height of 1920: 1536 x
    // 2048 has a ratio of 0.75, which gives 1440 x 1920.
    const float a = w / h;
    if (1080.0f / 1920.0f > a) return {1080, 1080 / a};
    return {a * 1920, 1920};
}

TEST_P(CanvasFitTest, FitsReferenceSizeToWindowAndPlacesCornersInReferenceUnits) {
    const FitCase c = GetParam();
    Screen::Set(c.width, c.height);
    Canvas* canvas = MakeCanvas(0, true);
    Transform* root = canvas->transform();
    RectTransform* full = MakeRect("Full", root, {0, 0}, {0, 0});
    full->StretchToParent();
    // A 100-unit badge in the top-right corner, 20 units in from both edges.
    RectTransform* badge = MakeRect("Badge", root, {-70, -70}, {100, 100}, {1, 1});
    Canvas::UpdateLayouts();

    ExpectNear(canvas->size(), c.canvasSize, "canvas size");
    ExpectNear(canvas->size(), OrchestrationSize(float(c.width), float(c.height)), "UI_Width x UI_Height");
    // The scale is window pixels per canvas unit: 540 / 1080 = 0.5 for the smallest window.
    EXPECT_NEAR(canvas->scaleFactor(), c.width / c.canvasSize.x, 1e-4f);

    const auto corners = full->GetWorldCorners();
    ExpectNear(corners[0], {0, 0}, "full lower-left");
    ExpectNear(corners[2], c.canvasSize, "full upper-right");
    const auto b = badge->GetWorldCorners();
    // The pivot is the badge's centre, so -70 is the inset of 20 plus half of 100. The far corner
    // lies 20 + 100 = 120 in.
    ExpectNear(b[0], c.canvasSize - Vec2{120, 120}, "badge lower-left");
    ExpectNear(b[2], c.canvasSize - Vec2{20, 20}, "badge upper-right");
    // The upper-right badge corner lands 20 units (in window pixels: 20 x scale) from the window corner.
    const Vec2 onScreen = badge->LocalToScreenMatrix().Apply({50, 50});
    // The local point (50, 50) is the badge's upper-right corner. In the 540 x 960 window the
    // scale is 0.5, so 20 units are 10 pixels and the corner lands at (530, 950).
    ExpectNear(onScreen, Vec2{float(c.width), float(c.height)} - Vec2{20, 20} * canvas->scaleFactor(),
               "badge on screen");
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFitTest,
                         testing::Values(FitCase{1080, 2400, {1080, 2400}}, FitCase{1536, 2048, {1440, 1920}},
                                         FitCase{1080, 1920, {1080, 1920}}, FitCase{540, 960, {1080, 1920}},
                                         FitCase{2048, 1536, {2560, 1920}}));

TEST(CanvasScalerMath, MatchModes) {
    using M = CanvasScaler::ScreenMatchMode;
    const Vec2 ref{1080, 1920};
    // The width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Expand takes the smaller, so
    // the whole reference fits; Shrink takes the larger.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({1080, 2400}, ref, M::Expand), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({1080, 2400}, ref, M::Shrink), 1.25f);
    // Here the ratios are 2 for width and 1 for height; a match of 0 takes the width alone, and 1
    // the height alone.
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({2160, 1920}, ref, M::MatchWidthOrHeight, 0), 2.0f);
    EXPECT_FLOAT_EQ(CanvasScaler::ScaleFor({2160, 1920}, ref, M::MatchWidthOrHeight, 1), 1.0f);
    // The ratios are 2 and 0.5. The blend is made on logarithms, so the middle is 1; a plain
    // average would give 1.25.
    EXPECT_NEAR(CanvasScaler::ScaleFor({2160, 960}, ref, M::MatchWidthOrHeight, 0.5f), 1.0f, 1e-5f);
    // No window yet: the reference itself, never a division by zero.
    EXPECT_EQ(CanvasScaler::FitSize({0, 0}, ref), ref);
}

class RectLayoutTest : public UiFixture {};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->transform();
    // Stretched panel inset 40 units on every side.
    RectTransform* panel = MakeRect("Panel", root, {0, 0}, {-80, -80});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    // With the anchors at the parent's corners, the size delta is added to the parent's size: 1080
    // - 80 = 1000 and 1920 - 80 = 1840. The rectangle is measured from its central pivot, so it
    // starts at (-500, -920).
    EXPECT_EQ(panel->rect(), (Rect{-500, -920, 1000, 1840}));
    // Header: full width of the panel, 200 high, hung from its top edge with the pivot at the top.
    RectTransform* header = MakeRect("Header", panel, {0, 0}, {0, 200});
    header->SetAnchorMin({0, 1});
    header->SetAnchorMax({1, 1});
    header->SetPivot({0.5f, 1});
    const auto h = header->GetWorldCorners();
    ExpectNear(h[0], {40, 1880 - 200}, "header lower-left");
    ExpectNear(h[2], {1040, 1880}, "header upper-right");
    // Pivot (0, 0) at anchor (0, 0): anchoredPosition is the offset of the lower-left corner.
    RectTransform* icon = MakeRect("Icon", header, {10, 20}, {50, 60}, {0, 0});
    icon->SetPivot({0, 0});
    const auto i = icon->GetWorldCorners();
    // The header's lower-left is (40, 1680), and the icon's offset of (10, 20) is added to that.
    ExpectNear(i[0], {50, 1700}, "icon lower-left");
    ExpectNear(i[2], {100, 1760}, "icon upper-right");
}

TEST_F(RectLayoutTest, AnchoredPositionSurvivesAParentResize) {
    Canvas* canvas = MakeCanvas(0, true);
    RectTransform* top = MakeRect("TopBar", canvas->transform(), {0, -100}, {300, 100}, {0.5f, 1});
    Canvas::UpdateLayouts();
    // The bar's centre is 100 below the top and half its height is 50, so its top edge is at 1920
    // - 100 + 50 = 1870. At a height of 2400 the same sum gives 2350.
    EXPECT_NEAR(top->GetWorldCorners()[1].y, 1870, 0.01f);
    // A taller phone: the bar stays hung from the top edge.
    Screen::Set(1080, 2400);
    Canvas::UpdateLayouts();
    EXPECT_EQ(top->anchoredPosition(), (Vec2{0, -100}));
    EXPECT_NEAR(top->GetWorldCorners()[1].y, 2350, 0.01f);
}

TEST_F(RectLayoutTest, DirectLocalPositionWritesBecomeAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas->transform(), {0, 0}, {100, 100}, {0, 0});
    Canvas::UpdateLayouts();
    // The canvas rectangle is centred on its pivot, so anchor (0,0) is at local (-540, -960).
    EXPECT_EQ(box->localPosition(), (Vec3{-540, -960, 0}));
    box->SetLocalPosition({-440, -900, 0});  // what a local-move tween does
    // The anchored position is the distance from the anchor: -440 + 540 = 100 and -900 + 960 = 60.
    EXPECT_EQ(box->anchoredPosition(), (Vec2{100, 60}));
    box->SetAnchoredPosition({5, 6});
    EXPECT_EQ(box->localPosition(), (Vec3{-535, -954, 0}));
}

TEST_F(RectLayoutTest, TheFirstSetterOfANewElementIsKept) {
    // A fresh element, never laid out: each first write must stand (templates set fields this way).
    Canvas* canvas = MakeCanvas();
    GameObject* object = GameObject::Create("Fresh", canvas->transform());
    // The plain transform is replaced, so only the returned pointer may be used for the rectangle
    // from here on.
    RectTransform* rect = object->ReplaceTransform<RectTransform>();
    rect->SetAnchoredPosition({5, 7});
    EXPECT_EQ(rect->anchoredPosition(), (Vec2{5, 7}));
    GameObject* other = GameObject::Create("Sized", canvas->transform());
    RectTransform* sized = other->ReplaceTransform<RectTransform>();
    sized->SetSizeDelta({120, 80});
    sized->SetAnchoredPosition({-3, 4});
    EXPECT_EQ(sized->anchoredPosition(), (Vec2{-3, 4}));
    EXPECT_EQ(sized->sizeDelta(), (Vec2{120, 80}));
}

TEST_F(RectLayoutTest, AnElementsTransformIsFoundAsARectWithoutACast) {
    // Readers that only measure an element (the autoplayer's taps) ask the transform itself.
    Canvas* canvas = MakeCanvas();
    GameObject* element = GameObject::Create("Element", canvas->transform());
    RectTransform* rect = element->ReplaceTransform<RectTransform>();
    const Transform* seen = element->transform();
    EXPECT_EQ(seen->AsRect(), rect);
    EXPECT_EQ(GameObject::Create("Plain")->transform()->AsRect(), nullptr);
}

TEST_F(RectLayoutTest, ReparentingKeepsTheWorldPlaceOrTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    Transform* root = canvas->transform();
    RectTransform* left = MakeRect("Left", root, {-300, 0}, {400, 400});
    RectTransform* right = MakeRect("Right", root, {300, 0}, {400, 400});
    RectTransform* item = MakeRect("Item", left, {50, 50}, {40, 40});
    const auto before = item->GetWorldCorners();
    item->SetParent(right, true);
    const auto after = item->GetWorldCorners();
    ExpectNear(after[0], before[0], "kept world corner");
    // The item's centre is at x = 540 - 300 + 50 = 290 and the new parent's at 840, so staying in
    // place takes 290 - 840 = -550.
    EXPECT_EQ(item->anchoredPosition(), (Vec2{-550, 50}));
    // Without keeping the world place, the offset is carried over unchanged and the item moves
    // with its new parent.
    item->SetParent(left, false);
    EXPECT_EQ(item->anchoredPosition(), (Vec2{-550, 50}));
}

TEST_F(RectLayoutTest, ScaleAndRotationTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas->transform(), {0, 0}, {100, 50});
    box->SetLocalScale({2, 2, 1});
    auto c = box->GetWorldCorners();
    ExpectNear(c[0], {540 - 100, 960 - 50}, "scaled lower-left");
    box->SetLocalScale({1, 1, 1});
    box->SetLocalEulerAngles({0, 0, 90});
    c = box->GetWorldCorners();
    // A quarter turn counter-clockwise: the lower-left corner goes to the lower-right.
    ExpectNear(c[0], {540 + 25, 960 - 50}, "turned lower-left");
}

TEST_F(RectLayoutTest, ALayoutGroupLinesUpActiveChildrenAndFitsThem) {
    Canvas* canvas = MakeCanvas();
    // The width starts at zero, so the width measured later can only come from the group.
    RectTransform* list = MakeRect("List", canvas->transform(), {0, 0}, {0, 150}, {0, 0.5f});
    list->SetPivot({0, 0.5f});
    auto* group = list->gameObject()->AddComponent<LayoutGroup>();
    group->spacing = 10;
    group->paddingStart = group->paddingEnd = 20;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 5; ++i) items.push_back(MakeRect("Item" + std::to_string(i), list, {0, 0}, {100, 100}));
    items[1]->gameObject()->SetActive(false);
    Canvas::UpdateLayouts();
    group->Arrange();
    // Four shown: 20 + 4 x 100 + 3 x 10 + 20.
    EXPECT_FLOAT_EQ(list->rect().width, 470);
    EXPECT_NEAR(items[0]->GetWorldCorners()[0].x, 20, 1e-3f);
    // The inactive Item1 takes neither room nor spacing, so Item2 is second in line: 20 + 100 + 10
    // = 130.
    EXPECT_NEAR(items[2]->GetWorldCorners()[0].x, 130, 1e-3f);
    EXPECT_NEAR(items[4]->GetWorldCorners()[2].x, 450, 1e-3f);
    // Across the axis the items are centred: the list's middle is at 960 and half an item is 50.
    EXPECT_NEAR(items[3]->GetWorldCorners()[0].y, 960 - 50, 1e-3f);

    group->axis = LayoutGroup::Axis::Vertical;
    // A vertical list grows downwards from its first item, so it is now hung from the top edge by
    // a pivot at its own top.
    list->SetAnchorMin({0.5f, 1});
    list->SetAnchorMax({0.5f, 1});
    list->SetPivot({0.5f, 1});
    group->Arrange();
    EXPECT_FLOAT_EQ(list->rect().height, 470);
    // The same 130 as before, now counted down from the canvas top at 1920.
    EXPECT_NEAR(items[2]->GetWorldCorners()[1].y, 1920 - 130, 1e-3f);
}

}  // namespace
}  // namespace UiTest
