/*
 * Renders small canvases into a 200 x 200 window and compares single pixels with what the layout
 * predicts, covering fills, group alpha, draw order, masks, aspect, world-space canvases and
 * photographs. A test builds its objects, captures a frame and samples it at points a few pixels
 * away from the edges that matter, so that smoothing at an edge does not decide the outcome. A
 * captured image is a snapshot, so a change to the scene needs another capture before it can be
 * checked. The fill modes run from a table through one parameterised test.
 */
#include "UiFixture.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

namespace UiTest {
namespace {

// A 200 x 200 window and a canvas without a scaler: one unit is one pixel, the canvas origin is the
// window's lower-left corner, so expected pixels read straight off the layout.
class UiPixels : public UiRenderFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the size is already in place by
    // then.
    UiPixels() { windowWidth = windowHeight = 200; }

    // The coordinates are cut to whole pixels, and Near allows for small differences in colour.
    bool IsRed(const Image& frame, Vec2 p) { return Near(At(frame, int(p.x), int(p.y)), RED); }
    bool IsBlack(const Image& frame, Vec2 p) { return Near(At(frame, int(p.x), int(p.y)), BLACK); }
};

struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 and 1 are left and right for Horizontal, bottom and top
    // for Vertical. For Radial360 the rows use 0 for bottom, 2 for top and 3 for left.
    int origin;
    bool clockwise;
    // A share of the width, the height or a full turn. For Radial360, 0.25 is 90 degrees and 0.375
    // is 135. At 0.97 the clockwise fill from the bottom stops 10.8 degrees short of closing,
    // leaving a thin wedge just right of six o'clock; the sample (102, 55) lies about 2.5 degrees
    // into it.
    float amount;
    std::vector<Vec2> filled;  // window pixels that must show the image
    std::vector<Vec2> empty;   // and pixels that must not
};

class FillPixels : public UiPixels, public testing::WithParamInterface<FillCase> {};

// The image covers x, y in 50..150 with its centre at (100, 100).
TEST_P(FillPixels, ShowsOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage("Fill", canvas->transform(), {0, 0}, {100, 100}, Color(1, 0, 0));
    image->SetType(UIImage::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    // The capture comes after the last setter, since the frame shows the image as it stands at
    // that moment.
    const Image frame = Capture();
    for (Vec2 p : c.filled)
        EXPECT_TRUE(IsRed(frame, p)) << c.name << " expected fill at " << p.x << "," << p.y << " got "
                                     << Show(At(frame, int(p.x), int(p.y)));
    for (Vec2 p : c.empty)
        EXPECT_TRUE(IsBlack(frame, p)) << c.name << " expected nothing at " << p.x << "," << p.y << " got "
                                       << Show(At(frame, int(p.x), int(p.y)));
}

// For the straight fills the edge follows from the amount: 0.3 of 100 pixels from the left ends at
// x = 80, so 77 must be red and 83 black, and from the right it ends at 120, between 117 and 123.
// Vertically, 0.25 ends at y = 75 from the bottom and 125 from the top, because y grows upwards.
// The point (40, 100) lies outside the image altogether.
INSTANTIATE_TEST_SUITE_P(
    Modes, FillPixels,
    testing::Values(
        FillCase{"horizontal from left",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.3f,
                 {{52, 100}, {77, 60}},
                 {{83, 100}, {140, 100}, {40, 100}}},
        FillCase{"horizontal from right",
                 FillMethod::Horizontal,
                 1,
                 true,
                 0.3f,
                 {{148, 100}, {123, 140}},
                 {{117, 100}, {60, 100}}},
        FillCase{"vertical from bottom",
                 FillMethod::Vertical,
                 0,
                 true,
                 0.25f,
                 {{100, 52}, {60, 73}},
                 {{100, 77}, {100, 140}}},
        FillCase{"vertical from top",
                 FillMethod::Vertical,
                 1,
                 true,
                 0.25f,
                 {{100, 148}, {140, 127}},
                 {{100, 123}, {100, 60}}},
        // From six o'clock clockwise a quarter reaches nine o'clock: the lower-left quarter.
        FillCase{"radial bottom clockwise quarter",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {{70, 70}, {60, 95}, {95, 60}},
                 {{130, 70}, {70, 130}, {130, 130}}},
        FillCase{"radial bottom counter-clockwise quarter",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{130, 70}},
                 {{70, 70}, {70, 130}, {130, 130}}},
        FillCase{"radial top clockwise quarter",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.25f,
                 {{130, 130}},
                 {{70, 130}, {70, 70}, {130, 70}}},
        FillCase{"radial left clockwise half",
                 FillMethod::Radial360,
                 3,
                 true,
                 0.5f,
                 {{70, 130}, {130, 130}},
                 {{70, 70}, {130, 70}}},
        // Three eighths from the bottom, clockwise: the lower-left quarter and the next eighth, which
        // ends on the diagonal through the upper-left corner.
        FillCase{"radial bottom clockwise three eighths",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.375f,
                 {{70, 70}, {60, 110}, {55, 140}},
                 {{80, 145}, {130, 130}, {130, 70}}},
        FillCase{"radial nearly full",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.97f,
                 {{70, 70}, {130, 130}, {130, 70}, {70, 130}},
                 {{102, 55}}},
        FillCase{"nothing at zero", FillMethod::Radial360, 0, true, 0.0f, {}, {{70, 70}, {130, 130}, {100, 100}}}),
    [](const testing::TestParamInfo<FillCase>& info) {
        // Test names may hold letters, digits and underscores, so spaces and the hyphen of
        // "counter-clockwise" all become underscores. Two case names that differ only in
        // punctuation would collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiPixels, AFillCutsThePictureRatherThanSqueezingIt) {
    // Left half green, right half blue; showing the right half must show only blue, in place.
    Image picture(64, 16, Rgba8{0, 255, 0, 255});
    // The picture starts out all green, and columns 32 to 63 are repainted blue.
    for (int y = 0; y < 16; ++y)
        for (int x = 32; x < 64; ++x) picture.SetPixel(x, y, {0, 0, 255, 255});
    Canvas* canvas = MakeCanvas();
    // The bar covers x 20 to 180 and y 80 to 120, so the two colours meet at x = 100.
    UIImage* image = MakeImage("Bar", canvas->transform(), {0, 0}, {160, 40});
    image->SetSprite(Sprite::Create(Texture::FromImage(picture, "halves")));
    image->SetType(UIImage::Type::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillOrigin(static_cast<int>(OriginHorizontal::Right));
    image->SetFillAmount(0.5f);
    const Image frame = Capture();
    // This is the sample that tells the two apart: squeezing the whole picture into 100 to 180
    // would put its green half here.
    EXPECT_TRUE(Near(At(frame, 105, 100), {0, 0, 255, 255})) << Show(At(frame, 105, 100));
    EXPECT_TRUE(Near(At(frame, 175, 100), {0, 0, 255, 255})) << Show(At(frame, 175, 100));
    // Just left of the cut, where the green half would be if the fill had removed nothing.
    EXPECT_TRUE(Near(At(frame, 95, 100), BLACK)) << Show(At(frame, 95, 100));
}

TEST_F(UiPixels, CanvasGroupAlphaMultipliesThroughTheSubtree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeRect("Outer", canvas->transform(), {0, 0}, {200, 200});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    // Shifted 50 to the right, the inner group covers x 100 to 200. The "Left" image fills 0 to
    // 100, so the two do not overlap and each sample shows one image over black.
    RectTransform* inner = MakeRect("Inner", outer, {50, 0}, {100, 200});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    MakeImage("Left", outer, {-50, 0}, {100, 200}, Color(1, 0, 0));
    MakeImage("Right", inner, {0, 0}, {100, 200}, Color(1, 0, 0, 0.5f));

    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    Image frame = Capture();
    // Expected bytes are the product of the alphas times 255: 0.5 gives 128, 0.125 gives 32 and,
    // further down, 0.25 gives 64. The margin of 3 leaves room for rounding.
    EXPECT_NEAR(At(frame, 50, 100).r, 128, 3);  // 0.5
    EXPECT_NEAR(At(frame, 150, 100).r, 32, 3);  // 0.5 x 0.5 x colour alpha 0.5
    // The inner group drops the outer factor but keeps its own 0.5, and the image's colour alpha
    // of 0.5 still applies.
    innerGroup->SetIgnoreParentGroups(true);
    frame = Capture();
    EXPECT_NEAR(At(frame, 150, 100).r, 64, 3);  // own group only
    // With the outer alpha at zero, "Left", which has no group of its own, must disappear.
    outerGroup->SetAlpha(0);
    frame = Capture();
    EXPECT_TRUE(Near(At(frame, 50, 100), BLACK));
}

TEST_F(UiPixels, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Canvas* back = MakeCanvas(5);
    Canvas* front = MakeCanvas(10);
    // Created before the images of the back canvas, so creation order cannot be what puts it on
    // top.
    MakeImage("FrontRed", front->transform(), {0, 0}, {100, 100}, Color(1, 0, 0));
    MakeImage("BackGreen", back->transform(), {0, 0}, {200, 200}, Color(0, 1, 0));
    MakeImage("BackBlueOverGreen", back->transform(), {50, 0}, {100, 200}, Color(0, 0, 1));
    const Image frame = Capture();
    // Red covers 50 to 150 both ways, green the whole window and blue the right half. At (100,
    // 100) red lies over the lower canvas, at (160, 100) blue hides green as the later sibling,
    // and at (20, 100) green is alone.
    EXPECT_TRUE(Near(At(frame, 100, 100), RED)) << Show(At(frame, 100, 100));
    EXPECT_TRUE(Near(At(frame, 160, 100), {0, 0, 255, 255})) << Show(At(frame, 160, 100));
    EXPECT_TRUE(Near(At(frame, 20, 100), {0, 255, 0, 255})) << Show(At(frame, 20, 100));
}

TEST_F(UiPixels, RectMaskClipsItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas->transform(), {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The image reaches from x = 10 to 190, past the viewport's 50 to 150 on both sides. The black
    // samples at 20 and 180 are therefore inside the image, and only clipping can explain them.
    MakeImage("Wide", viewport, {0, 0}, {180, 40}, Color(1, 0, 0));
    const Image frame = Capture();
    EXPECT_TRUE(Near(At(frame, 60, 100), RED));
    EXPECT_TRUE(Near(At(frame, 140, 100), RED));
    EXPECT_TRUE(Near(At(frame, 20, 100), BLACK)) << Show(At(frame, 20, 100));
    EXPECT_TRUE(Near(At(frame, 180, 100), BLACK)) << Show(At(frame, 180, 100));
}

TEST_F(UiPixels, NativeSizeAndPreservedAspect) {
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage("Icon", canvas->transform(), {0, 0}, {10, 10});
    image->SetSprite(SolidSprite(64, 32, RED));
    // Replaces the 10 x 10 given above with the sprite's own 64 x 32.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vec2{64, 32}));
    // In a 100 x 100 box the 2:1 picture keeps its shape: 100 x 50, centred.
    image->rectTransform()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const Image frame = Capture();
    EXPECT_TRUE(Near(At(frame, 100, 100), RED));
    // The fitted picture covers y 75 to 125, so 120 is red, while 135 and 65 are black although
    // they lie inside the 100 x 100 box.
    EXPECT_TRUE(Near(At(frame, 100, 120), RED));
    EXPECT_TRUE(Near(At(frame, 100, 135), BLACK)) << Show(At(frame, 100, 135));
    EXPECT_TRUE(Near(At(frame, 100, 65), BLACK)) << Show(At(frame, 100, 65));
}

TEST_F(UiPixels, AWorldSpaceCanvasIsSeenThroughTheCameraAndHitThere) {
    // Half-height 1 on a 200-pixel window: 100 pixels per world unit, world origin at the centre.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(1);
    camera->SetBackgroundColor(Color::Black());

    auto* sheet = GameObject::Create("Sheet");
    // The sheet needs a RectTransform for its size and anchored position, and this swaps it in
    // before the canvas is added.
    auto* rt = sheet->ReplaceTransform<RectTransform>();
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition3D({0.5f, 0, 0});
    rt->SetLocalScale({0.01f, 0.01f, 1});  // 100 units of the sheet are one world unit
    auto* canvas = sheet->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    UIImage* patch = MakeImage("Patch", rt, {0, 0}, {50, 100}, Color(1, 0, 0));

    // The patch spans world x 0.25..0.75, y -0.5..0.5: pixels 125..175 by 50..150.
    const Image frame = Capture();
    EXPECT_TRUE(IsRed(frame, {150, 100})) << Show(At(frame, 150, 100));
    EXPECT_TRUE(IsRed(frame, {128, 140}));
    // Pixel 120 is world x 0.2, a little left of where the patch begins. The sample at y = 160 is
    // world y 0.6, just above its top.
    EXPECT_TRUE(IsBlack(frame, {120, 100})) << Show(At(frame, 120, 100));
    EXPECT_TRUE(IsBlack(frame, {150, 160}));
    // Raycast takes window pixels here too, and they must map through the camera as the drawing
    // does: (150, 100) is world (0.5, 0), the middle of the patch, while (100, 100) is the world
    // origin, to the left of it.
    EXPECT_EQ(EventSystem::Raycast({150, 100}), patch->gameObject());
    EXPECT_EQ(EventSystem::Raycast({100, 100}), nullptr);
}

// What the platform lays over the game is on the screen but not in the game's own photographs, and
// taking one leaves the frame as it was for a later capture.
TEST_F(UiPixels, APhotographLeavesOutThePlatformsLayersAndTheFrameKeepsThem) {
    Canvas* game = MakeCanvas(0);
    MakeImage("Game", game->transform(), {0, 0}, {200, 200}, Color(0, 0, 1));
    // The higher sort order lays the banner over the game on screen; the flag below marks it as a
    // layer of the platform.
    Canvas* banner = MakeCanvas(100);
    banner->SetPlatformOverlay(true);
    MakeImage("Banner", banner->transform(), {0, -80}, {200, 40}, Color(0, 1, 0));  // the bottom 40 pixels

    const Image frame = Capture();
    EXPECT_TRUE(Near(At(frame, 100, 20), {0, 255, 0, 255})) << Show(At(frame, 100, 20));
    Image photo;
    // An ASSERT, since the pixels of a photograph that was not taken would mean nothing.
    ASSERT_TRUE(Graphics::CapturePhoto(photo));
    EXPECT_TRUE(Near(At(photo, 100, 20), {0, 0, 255, 255})) << Show(At(photo, 100, 20));
    // Away from the banner, the photograph and the frame must agree.
    EXPECT_TRUE(Near(At(photo, 100, 150), At(frame, 100, 150)));
    Image after;
    // Read again with no new frame requested by the test, so it shows whether taking the
    // photograph disturbed the existing one.
    ASSERT_TRUE(Graphics::CaptureScreen(after));
    EXPECT_TRUE(Near(At(after, 100, 20), {0, 255, 0, 255})) << "the frame still has the banner";
}

}  // namespace
}  // namespace UiTest
