/*
 * Plays scripted pointer input against small canvases and checks which objects are pressed,
 * dragged and clicked, and in what order. Buttons made by MakeButton append their name to the
 * fixture's clicks list, while a Recorder placed on an image logs the raw events it gets. Tests
 * send input through the UiFixture helpers or queue it themselves and then run a frame. Both lists
 * grow across the gestures of a test, so later checks compare against what earlier gestures left
 * there.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace UiTest {
namespace {

// Writes down every pointer event it receives, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventTest : public UiFixture {
protected:
    // A 200 x 100 button in the middle of a 1080 x 1920 canvas (one unit per pixel).
    Button* MakeButton(const std::string& name, Transform* parent, Vec2 position = {0, 0}, Vec2 size = {200, 100}) {
        UIImage* image = MakeImage(name, parent, position, size);
        auto* button = image->gameObject()->AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click arrives.
        // The captured fixture pointer means the button must not be clicked after the fixture has
        // been destroyed.
        button->onClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    std::vector<std::string> clicks;
};

// With its default size and position a button covers x 440 to 640 and y 910 to 1010. INSIDE is its
// centre, INSIDE_EDGE lies 10 pixels within two of its edges, and OUTSIDE is 190 pixels beyond its
// edge in y.
const Vec2 INSIDE{540, 960}, INSIDE_EDGE{630, 1000}, OUTSIDE{540, 1200};

struct ClickCase {
    const char* name;
    std::vector<std::pair<char, Vec2>> script;  // 'd' press, 'm' move, 'u' release, 'b' press and release in one frame
    int clicks;
};

class ButtonClickTest : public EventTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyOnReleaseInsideAfterAPressInside) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Ok", canvas->transform());
    // Steps run in the order written; a letter without a case below does nothing.
    for (const auto& [step, at] : GetParam().script) {
        switch (step) {
            case 'd': Press(at); break;
            case 'm': MoveTo(at); break;
            case 'u': Release(at); break;
            case 'b':
                // Both events are queued before the one Frame call, so press and release are
                // handled together. Code that looked just at whether the pointer is down at the
                // end of a frame would miss this tap.
                Input::Queue({PointerEvent::Kind::Down, at});
                Input::Queue({PointerEvent::Kind::Up, at});
                Frame();
                break;
        }
    }
    // The cast keeps the comparison between two ints; size() is unsigned.
    EXPECT_EQ(static_cast<int>(clicks.size()), GetParam().clicks);
}

// The first case releases about 98 pixels from the press and must still click, since both points
// lie on the button. Leaving the button does not spoil a press as long as the release is back
// inside, and two quick taps count as two clicks.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ButtonClickTest,
    testing::Values(ClickCase{"press and release inside", {{'d', INSIDE}, {'u', INSIDE_EDGE}}, 1},
                    ClickCase{"press inside release outside", {{'d', INSIDE}, {'m', OUTSIDE}, {'u', OUTSIDE}}, 0},
                    ClickCase{"press outside release inside", {{'d', OUTSIDE}, {'m', INSIDE}, {'u', INSIDE}}, 0},
                    ClickCase{
                        "wander out and come back", {{'d', INSIDE}, {'m', OUTSIDE}, {'m', INSIDE}, {'u', INSIDE}}, 1},
                    ClickCase{"tap within one frame", {{'b', INSIDE}}, 1},
                    ClickCase{"two taps", {{'d', INSIDE}, {'u', INSIDE}, {'d', INSIDE}, {'u', INSIDE}}, 2}),
    [](const testing::TestParamInfo<ClickCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names and needs them to be
        // unique. Spaces are the one thing replaced here, so a case name with a hyphen or other
        // punctuation would not do.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(EventTest, InertButtonsDoNotClick) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Ok", canvas->transform());
    button->SetInteractable(false);
    Press(INSIDE);
    Release(INSIDE);
    EXPECT_TRUE(clicks.empty());

    // The button is switched on again first, so the next missing click can be due only to the
    // group above it.
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Press(INSIDE);
    Release(INSIDE);
    EXPECT_TRUE(clicks.empty());
    group->SetInteractable(true);
    Press(INSIDE);
    Release(INSIDE);
    // Exactly one: the final press works, and the two refused ones were not saved up and delivered
    // later.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, TheTopmostRaycastTargetTakesTheEvent) {
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(1);
    MakeButton("Under", low->transform());
    // Same place and size as "Under" but created after it, so the later sibling lies on top.
    MakeButton("Over", low->transform());
    Press(INSIDE);
    Release(INSIDE);
    // Comparing the whole list also proves that "Under" received nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over"}));

    // A canvas sorted higher lies over the whole lower canvas, even when created first... or later.
    MakeButton("Popup", high->transform(), {0, 0}, {400, 400});
    Press(INSIDE);
    Release(INSIDE);
    // The list still starts with "Over" from the first press, so the newest entry is the one that
    // matters.
    EXPECT_EQ(clicks.back(), "Popup");
}

TEST_F(EventTest, PassThroughTargetsLetThePointerReachWhatIsBelow) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Below", canvas->transform());
    // Three larger images lie over the button, and each is passed over for a different reason:
    // raycasts switched off, a group that does not block, and an inactive object.
    UIImage* glass = MakeImage("Glass", canvas->transform(), {0, 0}, {500, 500});
    glass->SetRaycastTarget(false);
    UIImage* veil = MakeImage("Veil", canvas->transform(), {0, 0}, {500, 500});
    auto* group = veil->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    MakeImage("Hidden", canvas->transform(), {0, 0}, {500, 500})->gameObject()->SetActive(false);
    Press(INSIDE);
    Release(INSIDE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
    // A blocking veil swallows it.
    group->SetBlocksRaycasts(true);
    Press(INSIDE);
    Release(INSIDE);
    // The count stays at the one click from before. The veil handles no events itself, yet it
    // still keeps the press from the button beneath.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventTest, EventsBubbleToTheNearestHandlingParent) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Ok", canvas->transform());
    // The label covers the button and handles nothing itself.
    MakeImage("Label", button->transform(), {0, 0}, {180, 80});
    // The point hits the label, which covers x 450 to 630 and y 920 to 1000, so the click has to
    // travel up to its parent.
    Press(INSIDE);
    Release(INSIDE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

TEST_F(EventTest, PressDragAndReleaseArriveInOrder) {
    Canvas* canvas = MakeCanvas();
    UIImage* pad = MakeImage("Pad", canvas->transform(), {0, 0}, {1080, 1920});
    auto* recorder = pad->gameObject()->AddComponent<Recorder>();
    Press({500, 900});
    MoveTo({505, 900});  // under the threshold: no drag yet
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down"}));
    // Now 30 pixels from the press, past the threshold that 5 pixels did not reach. This one move
    // yields both "begin" and the first "drag"; the next adds the second "drag".
    MoveTo({530, 900});
    MoveTo({560, 900});
    Frame();  // the finger rests: no drag event
    Release({560, 900});
    // The pad took both the press and the drag, so the release over it still counts as its click.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventTest, PointerOverUiFollowsTheTargets) {
    Canvas* canvas = MakeCanvas();
    // A plain image without handlers, covering x 440 to 640 and y 860 to 1060, is enough to count
    // as UI.
    MakeImage("Panel", canvas->transform(), {0, 0}, {200, 200});
    MoveTo(INSIDE);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    MoveTo({10, 10});
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // Raycast works from the point it is given: the pointer itself rests at (10, 10) here.
    EXPECT_EQ(EventSystem::Raycast(INSIDE)->name(), "Panel");
}

TEST_F(EventTest, PressFeedbackTintsWhileHeldOverTheButton) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Ok", canvas->transform());
    // Set by the test so that the scale check does not depend on the default.
    button->pressedScale = 0.9f;
    auto* image = button->GetComponent<UIImage>();
    Press(INSIDE);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->transitionTint(), button->pressedColor);
    EXPECT_FLOAT_EQ(button->visualScale(), 0.9f);
    EXPECT_EQ(image->color(), Color::White());  // the authored colour is left alone
    MoveTo(OUTSIDE);
    // The pressed look ends as soon as the pointer leaves, although it is still held down.
    EXPECT_FALSE(button->isPressed());
    Release(OUTSIDE);
    EXPECT_EQ(image->transitionTint(), button->normalColor);
    button->SetInteractable(false);
    // A frame runs before the tint is read, so that the change of state can take effect.
    Frame();
    EXPECT_EQ(image->transitionTint(), button->disabledColor);
}

TEST_F(EventTest, DisablingTheEventSystemCancelsThePress) {
    Canvas* canvas = MakeCanvas();
    UIImage* pad = MakeImage("Pad", canvas->transform(), {0, 0}, {1080, 1920});
    auto* recorder = pad->gameObject()->AddComponent<Recorder>();
    Press({500, 900});
    // 100 pixels from the press, so a drag is under way when the system is switched off.
    MoveTo({600, 900});
    EventSystem::SetEnabled(false);
    Release({600, 900});
    // The open press and drag are closed with "up" and "end", but there is no "click", unlike an
    // ordinary release over the pad.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));
    recorder->log.clear();
    // While disabled, a new press reaches nobody.
    Press({500, 900});
    EXPECT_TRUE(recorder->log.empty());
}

}  // namespace
}  // namespace UiTest
