/*
 * Checks where sprites land on the screen, how they are coloured and what covers what, by
 * rendering frames and reading pixels at computed points. The tests place sprites through the
 * fixture, call Frame() and compare; many then change one property of the same renderer and render
 * again, which also shows that the change reaches the next frame. One world unit is 100 screen
 * pixels, (0, 0) appears at (540, 960), and y grows upward. The later tests add overlay drawers,
 * which run after the world, and a renderer that is not a sprite, which has to sort and be masked
 * like one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GfxFixture.h"
#include "engine/gfx/Draw.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteMask.h"

using namespace Engine;
using namespace GfxTest;

namespace {

class SpriteDrawing : public RendererTest {};

// Left is 540 + 100 * (position.x - camera.x) - 100 * pivot.x, and bottom follows the same rule
// from 960. For the top-right pivot at (-2, -3) that is 540 - 200 - 100 = 240 and 960 - 300 - 100
// = 560.
struct PlacementCase {
    const char* name;
    Vec2 pivot;
    Vec3 position;
    Vec3 cameraPosition;
    int left, bottom;  // expected screen rectangle of a 100x100 sprite
};

TEST_P(SpriteDrawing, SpriteLandsWherePivotPositionAndCameraPutIt) {
    const PlacementCase cases[] = {
        {"centre pivot at origin", {0.5f, 0.5f}, {0, 0, 0}, {0, 0, -10}, 490, 910},
        {"bottom-left pivot", {0, 0}, {1, 2, 0}, {0, 0, -10}, 640, 1160},
        {"top-right pivot", {1, 1}, {-2, -3, 0}, {0, 0, -10}, 240, 560},
        {"camera moved right", {0.5f, 0.5f}, {0, 0, 0}, {1, 0, -10}, 390, 910},
    };
    // Starts without a sprite; each case gives this one renderer its own sprite and position.
    auto* renderer = AddSprite("Sprite", nullptr, {});
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->SetSprite(SolidSprite(100, 100, RED, c.pivot));
        renderer->transform()->SetPosition(c.position);
        camera->transform()->SetPosition(c.cameraPosition);
        const Image frame = Frame();
        // An ASSERT, because the pixel positions below mean nothing in a frame of another width.
        ASSERT_EQ(frame.width(), WIDTH);
        // The samples stay about three pixels away from the edges, inside and outside, so edge
        // rounding cannot decide the result. Two opposite corners and all four sides together pin
        // down the rectangle.
        EXPECT_PIXEL(frame, c.left + 3, c.bottom + 3, RED);
        EXPECT_PIXEL(frame, c.left + 96, c.bottom + 96, RED);
        EXPECT_PIXEL(frame, c.left - 3, c.bottom + 50, BLACK);
        EXPECT_PIXEL(frame, c.left + 103, c.bottom + 50, BLACK);
        EXPECT_PIXEL(frame, c.left + 50, c.bottom - 3, BLACK);
        EXPECT_PIXEL(frame, c.left + 50, c.bottom + 103, BLACK);
    }
}

TEST_P(SpriteDrawing, TintMultipliesColourAndAlphaBlendsOverTheBackground) {
    auto* renderer = AddSprite("Sprite", SolidSprite(100, 100, WHITE), {});
    renderer->SetColor({0, 1, 0, 1});
    Image frame = Frame();
    EXPECT_PIXEL(frame, 540, 960, GREEN);
    renderer->SetColor({1, 1, 1, 0.5f});
    frame = Frame();
    // Half of white over the black background is 127.5, so 128 give or take 2. The parentheses
    // around the colour keep the macro from splitting its braces at the commas.
    EXPECT_PRED3(Near, At(frame, 540, 960), (Rgba8{128, 128, 128, 255}), 2) << Show(At(frame, 540, 960));
}

TEST_P(SpriteDrawing, RotationAndScaleOfTheTransformApply) {
    auto* renderer = AddSprite("Bar", SolidSprite(200, 20, RED), {});
    // Turned by 90 degrees, the 200x20 bar covers x 530..550 and y 860..1060, so the point 80
    // above the centre is red and the one 80 to the right is not.
    renderer->transform()->SetLocalEulerAngles({0, 0, 90});
    Image frame = Frame();
    EXPECT_PIXEL(frame, 540, 960 + 80, RED);
    EXPECT_PIXEL(frame, 540 + 80, 960, BLACK);
    // Takes the rotation back first, so that the next frame shows the scale alone: 200 * 0.5 by 20
    // * 3 gives 100x60, or 50 to each side and 30 up and down.
    renderer->transform()->SetLocalEulerAngles({});
    renderer->transform()->SetLocalScale({0.5f, 3, 1});
    frame = Frame();
    EXPECT_PIXEL(frame, 540 + 45, 960 + 25, RED);
    EXPECT_PIXEL(frame, 540 + 55, 960, BLACK);
}

// Left half red, right half blue; or top half red, bottom half blue.
std::shared_ptr<Sprite> HalvesSprite(bool vertical, Vec2 pivot = {0.5f, 0.5f}) {
    Image image(100, 100, BLUE);
    // Image rows count from the top of the picture, while y on the screen grows upward, so y < 50
    // is the upper half.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (vertical ? y < 50 : x < 50) image.SetPixel(x, y, RED);
    return Sprite::Create(Texture::FromImage(image), {0, 0, 100, 100}, pivot);
}

TEST_P(SpriteDrawing, FlipsMirrorAroundThePivot) {
    auto* renderer = AddSprite("Halves", HalvesSprite(false), {});
    Image frame = Frame();
    EXPECT_PIXEL(frame, 540 - 25, 960, RED);
    EXPECT_PIXEL(frame, 540 + 25, 960, BLUE);
    renderer->SetFlipX(true);
    frame = Frame();
    EXPECT_PIXEL(frame, 540 - 25, 960, BLUE);
    EXPECT_PIXEL(frame, 540 + 25, 960, RED);

    // The horizontal flip is undone first so that the vertical one is tested alone.
    renderer->SetFlipX(false);
    renderer->SetSprite(HalvesSprite(true));
    renderer->SetFlipY(true);
    frame = Frame();
    EXPECT_PIXEL(frame, 540, 960 + 25, BLUE);  // the stored top half now faces down
    EXPECT_PIXEL(frame, 540, 960 - 25, RED);

    // With the pivot on the left edge the flipped picture extends to the left of the position.
    renderer->SetFlipY(false);
    // Unflipped, this sprite would cover x 540..640. Mirrored around its left edge it covers
    // 440..540 with the red half next to the pivot, so 465 is blue, 515 red and 565 empty.
    renderer->SetFlipX(true);
    renderer->SetSprite(HalvesSprite(false, {0, 0.5f}));
    frame = Frame();
    EXPECT_PIXEL(frame, 540 - 75, 960, BLUE);
    EXPECT_PIXEL(frame, 540 - 25, 960, RED);
    EXPECT_PIXEL(frame, 540 + 25, 960, BLACK);
}

// Each field is one sorting key; redFirstInTree sets which of the two objects is created first.
struct OrderCase {
    const char* name;
    int redOrder, blueOrder;
    int redLayer, blueLayer;
    bool redFirstInTree;
    Rgba8 expectedOnTop;
};

TEST_P(SpriteDrawing, DrawOrderIsLayerThenOrderThenTreeOrder) {
    const OrderCase cases[] = {
        {"higher order on top although earlier in the tree", 1, 0, 0, 0, true, RED},
        {"equal orders: later in the tree on top", 0, 0, 0, 0, true, BLUE},
        {"equal orders, other tree order", 0, 0, 0, 0, false, RED},
        {"negative orders", -3, -7, 0, 0, false, RED},
        {"sorting layer beats order", -5, 10, 1, 0, true, RED},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also removes the camera the fixture made, so each case has to build its own
        // before it can render.
        World::Get().Reset();
        auto* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<Camera>()->SetBackgroundColor(BACKGROUND);
        SpriteRenderer *red = nullptr, *blue = nullptr;
        // Creation order is tree order, so red is made either before or after blue. Both sprites
        // have the same size and place, which leaves the pixel at the centre to show only the
        // winner.
        if (c.redFirstInTree) red = AddSprite("Red", SolidSprite(100, 100, RED), {}, c.redOrder);
        blue = AddSprite("Blue", SolidSprite(100, 100, BLUE), {}, c.blueOrder);
        if (!c.redFirstInTree) red = AddSprite("Red", SolidSprite(100, 100, RED), {}, c.redOrder);
        // In the last case red has order -5 against 10 and comes earlier in the tree, yet layer 1
        // against 0 puts it on top.
        red->SetSortingLayerID(c.redLayer);
        blue->SetSortingLayerID(c.blueLayer);
        const Image frame = Frame();
        EXPECT_PIXEL(frame, 540, 960, c.expectedOnTop);
    }
}

TEST_P(SpriteDrawing, TreeOrderIsDepthFirst) {
    // Parent (red) with a child (blue), then a later root (green): green, blue, red from the top.
    auto* parent = AddSprite("Parent", SolidSprite(300, 300, RED), {});
    // The three squares share a centre and shrink from 300 to 200 to 100 pixels, so each leaves a
    // visible ring: half widths 150, 100 and 50 put offset 75 on blue and 125 on red.
    AddSprite("Child", SolidSprite(200, 200, BLUE), {}, 0, parent->transform());
    AddSprite("Sibling", SolidSprite(100, 100, GREEN), {});
    const Image frame = Frame();
    EXPECT_PIXEL(frame, 540, 960, GREEN);
    EXPECT_PIXEL(frame, 540 + 75, 960, BLUE);
    EXPECT_PIXEL(frame, 540 + 125, 960, RED);
}

TEST_P(SpriteDrawing, DisabledRenderersAndInactiveObjectsDrawNothing) {
    auto* parent = GameObject::Create("Parent");
    auto* child = AddSprite("Child", SolidSprite(100, 100, RED), {}, 0, parent->transform());
    auto* other = AddSprite("Other", SolidSprite(100, 100, BLUE), {2, 0, 0});
    // The two ways to hide differ: the child's own switches stay on and only its parent goes
    // inactive, while the other sprite has just its renderer disabled.
    parent->SetActive(false);
    other->SetEnabled(false);
    Image frame = Frame();
    EXPECT_PIXEL(frame, 540, 960, BLACK);
    EXPECT_PIXEL(frame, 740, 960, BLACK);
    parent->SetActive(true);
    frame = Frame();
    EXPECT_PIXEL(frame, 540, 960, RED);
    // The child kept its sprite through the time its parent was inactive.
    EXPECT_EQ(child->sprite()->texture()->width(), 100);
}

TEST_P(SpriteDrawing, SlicedSpriteKeepsItsBorderAndStretchesTheCentre) {
    // 30x30: a 10-pixel red ring around a blue centre.
    Image image(30, 30, RED);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) image.SetPixel(x, y, BLUE);
    // The 100 is pixels per unit and the last argument gives the border widths, 10 pixels on each
    // side.
    auto sprite = Sprite::Create(Texture::FromImage(image), {0, 0, 30, 30}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    auto* renderer = AddSprite("Panel", sprite, {});
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    // The panel covers x 390..690 and y 860..1060. Plain scaling would widen the left border
    // tenfold, to x 390..490, and turn the sample at x 440 red; slicing keeps it at 390..400.
    renderer->SetSize({3, 2});  // 300x200 pixels
    const Image frame = Frame();
    EXPECT_PIXEL(frame, 540 - 145, 960, RED);   // inside the 10-pixel left border
    EXPECT_PIXEL(frame, 540 - 100, 960, BLUE);  // the stretched centre
    EXPECT_PIXEL(frame, 540, 960 + 95, RED);
    EXPECT_PIXEL(frame, 540, 960 + 50, BLUE);
    EXPECT_PIXEL(frame, 540 - 155, 960, BLACK);
}

TEST_P(SpriteDrawing, OverlaysRunAfterTheWorldInOrderAndHonourClipping) {
    AddSprite("World", SolidSprite(400, 400, RED), {});
    std::vector<int> calls;
    // Registered before the drawer with order 10, so the expected call list shows that the number
    // decides and not the order of registration. Both lambdas hold references to locals of this
    // test and must be removed before it ends.
    const int late = Graphics::AddOverlayDrawer(20, [&] {
        calls.push_back(20);
        Draw::FillRect({500, 900, 80, 80}, Color(0, 0, 1));
    });
    const int early = Graphics::AddOverlayDrawer(10, [&] {
        calls.push_back(10);
        DrawOptions clipped;
        clipped.clip = Rect{500, 900, 40, 40};
        // Asks for the whole screen but may only fill x 500..540, y 900..940. The next call passes
        // no options and must draw outside that area.
        Draw::FillRect({0, 0, WIDTH, HEIGHT}, Color(0, 1, 0), clipped);
        Draw::FillRect({100, 100, 20, 20}, Color(1, 1, 1));
    });
    Image frame = Frame();
    // Exactly two entries: one frame calls each drawer once.
    EXPECT_EQ(calls, (std::vector<int>{10, 20}));
    EXPECT_PIXEL(frame, 520, 920, BLUE);   // the later drawer covers the earlier one
    EXPECT_PIXEL(frame, 590, 920, RED);    // the world shows outside both
    EXPECT_PIXEL(frame, 110, 110, WHITE);  // the clip was not left on for the next draw
    Graphics::RemoveOverlayDrawer(late);
    frame = Frame();
    EXPECT_PIXEL(frame, 520, 920, GREEN);
    EXPECT_PIXEL(frame, 560, 920, RED);  // outside the clip rectangle
    Graphics::RemoveOverlayDrawer(early);
    frame = Frame();
    EXPECT_PIXEL(frame, 520, 920, RED);
}

// Covers the test further down as well, because googletest pairs tests with their parameters at
// start-up and not in the order of the text.
INSTANTIATE_TEST_SUITE_P(Renderers, SpriteDrawing, testing::Values("default", "software"));

}  // namespace

namespace {
// A world drawer of another kind: fills a square of its own, like a particle system or a figure would.
class SquareDrawer : public Component, public Renderer {
public:
    // Must be set before the first frame, as it has no initial value.
    Rgba8 colour;
    // Receives the transform from world to target pixels and an optional clip rectangle. Draw
    // calls take their clip from the options, so an implementation has to pass the given one on.
    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override {
        const Vec2 centre = worldToTarget.Apply(transform()->position().XY());
        DrawOptions options;
        options.clip = clip;
        // The square is 80 pixels wide in the target whatever the transform's scale; only its
        // centre follows the world position.
        Draw::FillRect({centre.x - 40, centre.y - 40, 80, 80}, Color::FromBytes(colour.r, colour.g, colour.b, colour.a),
                       options);
    }
};
}  // namespace

// Around the centre, red reaches 100 pixels out, the green square 40 and blue 20, so offsets 0, 30
// and 70 each show a different one. The orders 0, 5 and 10 put the custom drawer between two
// sprites.
TEST_P(SpriteDrawing, OtherRenderersSortAmongSpritesAndObeyMasks) {
    AddSprite("Below", SolidSprite(200, 200, RED), {}, 0);
    GameObject* drawerObject = GameObject::Create("Drawer");
    auto* drawer = drawerObject->AddComponent<SquareDrawer>();
    drawer->colour = GREEN;
    drawer->SetSortingOrder(5);
    AddSprite("Above", SolidSprite(40, 40, BLUE), {}, 10);
    const Image frame = Frame();
    EXPECT_PIXEL(frame, 540, 960, BLUE);
    EXPECT_PIXEL(frame, 540 + 30, 960, GREEN) << "drawn over the lower sprite, under the higher one";
    EXPECT_PIXEL(frame, 540 + 70, 960, RED);

    // Inside a mask covering only the left half of the square, the right half is cut away.
    GameObject* maskObject = GameObject::Create("Mask");
    // Moves the 40x80 mask to x 500..540, the left half of the green square at 500..580.
    maskObject->transform()->SetLocalPosition({-0.2f, 0, 0});
    maskObject->AddComponent<SpriteMask>()->SetSprite(SolidSprite(40, 80, {255, 255, 255, 255}));
    drawer->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    const Image masked = Frame();
    EXPECT_PIXEL(masked, 540 - 30, 960 + 20, GREEN);
    // The red sprite has no mask interaction, so it stays whole and shows where the square is cut.
    EXPECT_PIXEL(masked, 540 + 30, 960 + 20, RED);
}
