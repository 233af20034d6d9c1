/*
 * Exercises sliders, images and text by setting a property and then reading the result back,
 * either from the widget itself or from the pixels of a captured frame. Each fixture runs its base
 * SetUp first and then builds a fresh canvas with the widget under test, so no test sees another's
 * widgets. Where a test is about lifetime, it watches the sprite or texture through a weak pointer
 * and gives up its own strong one, so expiry depends on the image alone. Tweens are not owned by a
 * fixture and have to be cleared by the test that starts them.
 */
#include "UiFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace UiTest {
namespace {

class SliderTest : public UiFixture {
protected:
    // A 400-unit bar in the middle of the canvas with a fill stretched by the value.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {400, 40});
        slider = bar->gameObject()->AddComponent<Slider>();
        bar->gameObject()->AddComponent<UIImage>();
        RectTransform* area = MakeRect("FillArea", bar, {0, 0}, {0, 0});
        area->StretchToParent();
        fill = MakeRect("Fill", area, {0, 0}, {0, 0});
        // The fill lies over the bar, so it is kept out of pointer hits and a press there goes to
        // the bar, which carries the slider.
        fill->gameObject()->AddComponent<UIImage>()->SetRaycastTarget(false);
        slider->SetFillRect(fill);
        // The listener captures the fixture, so the slider must not report after the test object
        // is gone.
        slider->onValueChanged().AddListener([this](float v) { reported.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    // Values in the order the slider reported them, after clamping: SetValue(2) arrives here as 1.
    std::vector<float> reported;
};

using ImageSourceTest = UiFixture;

// A picture named through a source (as templates name them) exists only while its image is shown;
// a sprite handed over directly is the caller's and stays.
TEST_F(ImageSourceTest, ANamedPictureIsMadeWhenFirstNeededAndLetGoWhenHidden) {
    Canvas* canvas = MakeCanvas();
    RectTransform* dialog = MakeRect("Dialog", canvas->transform(), {0, 0}, {200, 200});
    // Hidden before the image exists, so the image has not been shown once when it gets its
    // source.
    dialog->gameObject()->SetActive(false);
    UIImage* image = MakeImage("Frame", dialog, {0, 0}, {100, 100});
    std::vector<std::string> loads;
    // The loader keeps a reference to the local list, which therefore has to outlive the image's
    // use of this source.
    image->SetSpriteSource({"UI/Frame", [&loads](const std::string& path) {
                                loads.push_back(path);
                                return Sprite::Create(nullptr);
                            }});
    EXPECT_TRUE(loads.empty()) << "a hidden image loads nothing";

    // No frame is drawn in this test, so a load seen here comes from the activation itself.
    dialog->gameObject()->SetActive(true);
    ASSERT_EQ(loads, std::vector<std::string>{"UI/Frame"}) << "ready when it appears, before any draw";
    // Weak, so that the test does not keep alive the very sprite whose release it checks.
    std::weak_ptr<Sprite> shown = image->sprite();
    dialog->gameObject()->SetActive(false);
    EXPECT_TRUE(shown.expired()) << "hiding let go of it";
    EXPECT_EQ(image->spriteSource().path, "UI/Frame") << "and remembers what to load next time";

    // Someone asking for the sprite of a hidden image gets it, as before.
    EXPECT_NE(image->sprite(), nullptr);
    // The first load was for the first showing; this second one comes from asking while hidden,
    // and its sprite is kept for the next showing.
    EXPECT_EQ(loads.size(), 2u);
    dialog->gameObject()->SetActive(true);
    EXPECT_EQ(loads.size(), 2u) << "already made: not made twice";

    // A picture that cannot be made is tried once per showing, not at every draw.
    int failures = 0;
    image->SetSpriteSource({"UI/Missing", [&failures](const std::string&) {
                                ++failures;
                                return std::shared_ptr<Sprite>();
                            }});
    // The loader returns null, and the failure is remembered: three requests still leave one
    // attempt.
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(failures, 1);
    dialog->gameObject()->SetActive(false);
    dialog->gameObject()->SetActive(true);
    EXPECT_EQ(failures, 2) << "showing it again tries again";

    // A direct sprite replaces the source, so hiding has no path to reload from and must keep the
    // sprite. The load count staying at 2 shows that the first loader was not called again.
    const std::shared_ptr<Sprite> own = Sprite::Create(nullptr);
    image->SetSprite(own);
    EXPECT_FALSE(image->spriteSource());
    dialog->gameObject()->SetActive(false);
    EXPECT_EQ(image->sprite(), own);
    EXPECT_EQ(loads.size(), 2u);
}

using ImageArrivalTest = UiRenderFixture;

// A picture decoded on a worker arrives frames after the image asks for it. Meanwhile the image
// shows nothing (not its plain white rectangle), or the picture it showed before.
TEST_F(ImageArrivalTest, APictureOnItsWayShowsNothingOrThePictureBeforeIt) {
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage("Picture", canvas->transform(), {0, 0}, {200, 200});
    const Vec2 centre{540, 960};
    // Captures a new frame at each call, so a texture that arrived since the last call is seen.
    const auto colourAtCentre = [&] { return At(Capture(), int(centre.x), int(centre.y)); };
    auto first = Texture::Pending(8, 8, "first", "");
    image->SetSprite(Sprite::Create(first));
    EXPECT_TRUE(Near(colourAtCentre(), {0, 0, 0, 255})) << Show(colourAtCentre());
    // The sprite is not set again after the arrival: the image picks up the pixels through the
    // texture it already holds.
    ASSERT_TRUE(first->Arrive(Image(8, 8, {255, 0, 0, 255}), true));
    EXPECT_TRUE(Near(colourAtCentre(), {255, 0, 0, 255})) << Show(colourAtCentre());

    std::weak_ptr<Texture> before = first;
    // Drops the test's own reference, leaving the image as the one that decides how long the first
    // texture lives.
    first.reset();
    auto second = Texture::Pending(8, 8, "second", "");
    image->SetSprite(Sprite::Create(second));
    EXPECT_TRUE(Near(colourAtCentre(), {255, 0, 0, 255})) << "the picture before stays up meanwhile";
    ASSERT_TRUE(second->Arrive(Image(8, 8, {0, 0, 255, 255}), true));
    EXPECT_TRUE(Near(colourAtCentre(), {0, 0, 255, 255})) << Show(colourAtCentre());
    EXPECT_TRUE(before.expired()) << "and is let go once the new one is in";

    // A picture taken away, or one that never comes, is not replaced by the one before it.
    auto never = Texture::Pending(8, 8, "never", "");
    image->SetSprite(Sprite::Create(never));
    // Blue was on screen until now. Giving up has to end the wait with an empty centre, not leave
    // the blue picture up.
    never->GiveUp();
    EXPECT_TRUE(Near(colourAtCentre(), {0, 0, 0, 255})) << Show(colourAtCentre());
    image->SetSprite(SolidSprite(8, 8, {0, 255, 0, 255}));
    std::weak_ptr<Sprite> shown = image->sprite();
    // Clearing the sprite is different from waiting for a new one: the old picture must not be
    // held as a stand-by.
    image->SetSprite(nullptr);
    EXPECT_TRUE(shown.expired()) << "nothing holds a picture the image no longer shows";
}

TEST_F(SliderTest, TheFillCoversTheValuesShareOfTheBar) {
    slider->SetValue(0.25f);
    // The bar is 400 wide and centred on x 540, so it runs from 340 to 740; a quarter of it is 100
    // wide and starts at 340.
    EXPECT_NEAR(fill->rect().width, 100, 1e-3f);
    EXPECT_NEAR(fill->GetWorldCorners()[0].x, 340, 1e-3f);
    slider->SetValue(2);  // clamped
    EXPECT_EQ(slider->value(), 1);
    EXPECT_NEAR(fill->rect().width, 400, 1e-3f);
    slider->SetValue(1);  // unchanged: not reported again
    // Changes the value without a report, which is why 0 is absent from the list compared below.
    slider->SetValueWithoutNotify(0);
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f}));
    // The fill now grows from the right edge, so half of the bar covers 540 to 740.
    slider->SetDirection(Slider::Direction::RightToLeft);
    slider->SetValue(0.5f);
    EXPECT_NEAR(fill->GetWorldCorners()[0].x, 540, 1e-3f);
    EXPECT_NEAR(fill->GetWorldCorners()[2].x, 740, 1e-3f);
}

TEST_F(SliderTest, OnlyAnInteractableSliderFollowsThePointer) {
    Press({440, 960});
    Release({440, 960});
    EXPECT_EQ(slider->value(), 0);  // a progress bar by default
    slider->SetInteractable(true);
    // The value is the pointer's share of the bar: (440 - 340) / 400 = 0.25, and three units
    // further on 103 / 400 = 0.2575.
    Press({440, 960});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MoveTo({443, 960});  // no threshold for a slider
    EXPECT_NEAR(slider->value(), 0.2575f, 1e-4f);
    // Far past the bar's right edge at 740. The drag is still followed, and 560 / 400 = 1.4 is
    // clamped to 1.
    MoveTo({900, 960});
    Release({900, 960});
    EXPECT_EQ(slider->value(), 1);
}

class TweenableTest : public UiFixture {};

// The tween helpers are duck-typed on these accessors; this pins the names they rely on.
TEST_F(TweenableTest, WidgetsAnimateThroughTheTweenHelpers) {
    Canvas* canvas = MakeCanvas();
    UIImage* image = MakeImage("Image", canvas->transform(), {0, 0}, {100, 100});
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* bar = MakeRect("Bar", canvas->transform(), {0, 0}, {100, 10});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    Tween::AnchorPos(image->rectTransform(), {100, 50}, 1).SetEase(Ease::Linear);
    Tween::ColorTo(image, Color(0, 0, 0, 1), 1).SetEase(Ease::Linear);
    Tween::Fade(group, 0.0f, 1).SetEase(Ease::Linear);
    Tween::Value(slider, 1.0f, 1).SetEase(Ease::Linear);
    // Thirty frames come to about half of each one-second linear tween, so all four values should
    // be near their midpoints, for example x at 50 on the way from 0 to 100.
    for (int i = 0; i < 30; ++i) {
        Frame();
        Tween::Update();
    }
    EXPECT_NEAR(image->rectTransform()->anchoredPosition().x, 50, 1);
    EXPECT_NEAR(image->color().r, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(slider->value(), 0.5f, 0.02f);
    // The tweens are only half run and still point at this test's widgets, so they are removed
    // before those go away.
    Tween::Clear();
}

class TextTest : public UiRenderFixture {
protected:
    // The constructor runs before SetUp, so the window size is already in place when the base
    // class sets up.
    TextTest() {
        windowWidth = 400;
        windowHeight = 200;
    }
    void SetUp() override {
        UiRenderFixture::SetUp();
        Text::SetDefaultFontPath(FontPath());
        canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Label", canvas->transform(), {0, 0}, {300, 100});
        label = rt->gameObject()->AddComponent<Text>();
        label->SetFontSize(48);
        label->SetAlignment(Text::Anchor::MiddleCenter);
    }
    // Bright pixels inside and outside the label's 300 x 100 box (x 50..350, y 50..150).
    std::pair<int, int> Ink(const Image& frame) {
        // Testing the red channel alone counts both white text and text tinted red; faint edge
        // pixels at 128 or below are left out.
        int inside = 0, outside = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (At(frame, x, y).r > 128) (x >= 50 && x < 350 && y >= 50 && y < 150 ? inside : outside)++;
        return {inside, outside};
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, DrawsInsideItsRectangleAndReRendersOnlyWhenTheTextChanges) {
    label->SetText("Pinaveli");
    const auto [inside, outside] = Ink(Capture());
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // The size and alignment from SetUp and the text set here are gathered into one render at the
    // first capture.
    EXPECT_EQ(label->renderCount(), 1);
    label->SetColor(Color(1, 0, 0));  // a tint: no new picture
    Capture();
    Capture();
    EXPECT_EQ(label->renderCount(), 1);
    label->SetText("Coins");
    Capture();
    EXPECT_EQ(label->renderCount(), 2);
    label->SetFontSize(30);
    Capture();
    EXPECT_EQ(label->renderCount(), 3);
}

TEST_F(TextTest, AlignmentPlacesTheTextInTheRectangle) {
    label->SetText("Hi");
    label->SetAlignment(Text::Anchor::MiddleLeft);
    Image frame = Capture();
    // 400 is one past the last column and means that nothing was found, which fails the upper
    // bound below. The inner break leaves just the column; the outer condition then ends the scan.
    int leftmost = 400;
    for (int x = 0; x < 400 && leftmost == 400; ++x)
        for (int y = 50; y < 150; ++y)
            if (At(frame, x, y).r > 128) {
                leftmost = x;
                break;
            }
    EXPECT_GE(leftmost, 50);
    EXPECT_LT(leftmost, 70);
    label->SetAlignment(Text::Anchor::MiddleRight);
    frame = Capture();
    // Here -1 means that nothing was found. The scan runs from the right edge inwards, so the
    // first bright column is the last one of the text.
    int rightmost = -1;
    for (int x = 399; x >= 0 && rightmost < 0; --x)
        for (int y = 50; y < 150; ++y)
            if (At(frame, x, y).r > 128) {
                rightmost = x;
                break;
            }
    EXPECT_LE(rightmost, 350);
    EXPECT_GT(rightmost, 330);
}

TEST_F(TextTest, BestFitShrinksLongTextIntoItsBox) {
    label->SetText("A rather long line that will never fit at this size");
    label->SetFontSize(80);
    // The size may be chosen between 8 and 80. It is read after the capture, when the text has
    // been laid out.
    label->SetBestFit(true, 8, 80);
    const auto [inside, outside] = Ink(Capture());
    EXPECT_LT(label->resolvedFontSize(), 80);
    EXPECT_GE(label->resolvedFontSize(), 8);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextTest, AMissingFontIsReportedByNameAndDrawsNothing) {
    // Installed before the font is set, so the error is caught whether it is raised by the setter
    // or by the draw.
    Testing::LogCapture log;
    label->SetFont("/no/such/Font.ttf");
    label->SetText("Hello");
    const auto [inside, outside] = Ink(Capture());
    // A second frame with the same missing font, to show that the error is not logged again.
    Capture();
    EXPECT_EQ(inside + outside, 0);
    ASSERT_EQ(log.errors.size(), 1u);  // once, not every frame
    EXPECT_NE(log.errors[0].find("/no/such/Font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace UiTest
