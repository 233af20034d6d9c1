#include <gtest/gtest.h>

#include "FxFixture.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/gfx/TextureCache.h"

using namespace Engine;
using namespace FxTest;

namespace {

// A 400 x 200 canvas at the world origin: screen pixels x 340..740, y 860..1060; canvas pixel
// (x, y) (top-left origin) is screen pixel (340 + x, 1059 - y).
class FxDrawing : public FxWorld {
protected:
    void SetUp() override {
        FxWorld::SetUp();
        texture = Texture::FromImage(Image(400, 200, BLACK), "DrawImage/DrawImage");
        object = GameObject::Create("Canvas");
        object->SetActive(false);
        renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(Sprite::Create(texture));
        canvas = object->AddComponent<FreeDrawCanvas>();
        canvas->SetClearColor(Color{0, 0, 1, 1});
        object->SetActive(true);  // first activation clears to the clearing colour
    }

    static Vec2 Screen(int x, int y) { return {340.0f + x + 0.5f, 1059.0f - y + 0.5f}; }

    void Stroke(const std::vector<Vec2>& screenPoints) {
        Pointer(PointerEvent::Kind::Down, screenPoints.front());
        Step();
        for (std::size_t i = 1; i < screenPoints.size(); ++i) {
            Pointer(PointerEvent::Kind::Move, screenPoints[i]);
            Step();
        }
        Pointer(PointerEvent::Kind::Up, screenPoints.back());
        Step();
    }

    Image TexturePixels() const {
        Image out;
        EXPECT_TRUE(texture->ReadPixels(out));
        return out;
    }

    std::shared_ptr<Texture> texture;
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    FreeDrawCanvas* canvas = nullptr;
};

TEST_F(FxDrawing, FirstActivationClearsTheTextureToTheClearingColour) {
    const Image pixels = TexturePixels();
    EXPECT_TRUE(pixels.IsSingleColor());
    EXPECT_EQ(pixels.GetPixel(0, 0), BLUE);
    EXPECT_TRUE(Near(At(Frame(), 540, 960), BLUE));
    canvas->Clear(Color{0, 1, 0, 1});
    EXPECT_EQ(TexturePixels().GetPixel(399, 199), GREEN);
}

TEST_F(FxDrawing, AFastStrokeIsDrawnWithoutGapsInTheMarkerColourAndWidth) {
    canvas->SetDrawingEnabled(true);
    canvas->SetMarkerColor(Color{1, 0, 0, 1});
    canvas->SetMarkerWidth(6);
    // Across the canvas in three frames, 120 pixels apart, then down.
    Stroke({Screen(20, 100), Screen(140, 100), Screen(260, 100), Screen(380, 100), Screen(380, 20)});
    const Image pixels = TexturePixels();
    for (int x = 20; x <= 380; ++x) ASSERT_EQ(pixels.GetPixel(x, 100), RED) << "gap at x " << x;
    for (int y = 20; y <= 100; ++y) ASSERT_EQ(pixels.GetPixel(380, y), RED) << "gap at y " << y;
    // Six pixels wide around row 100: rows 98..102 are surely ink, 95 and 105 surely not.
    EXPECT_EQ(pixels.GetPixel(200, 98), RED);
    EXPECT_EQ(pixels.GetPixel(200, 102), RED);
    EXPECT_EQ(pixels.GetPixel(200, 95), BLUE);
    EXPECT_EQ(pixels.GetPixel(200, 105), BLUE);
    EXPECT_EQ(pixels.GetPixel(200, 50), BLUE);
    // And the screen shows it.
    const Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 340 + 200, 1059 - 100), RED)) << Show(At(frame, 540, 959));
}

TEST_F(FxDrawing, NothingIsDrawnWhileDisabledOrWithThePointerOffTheCanvas) {
    Stroke({Screen(20, 100), Screen(380, 100)});
    EXPECT_TRUE(TexturePixels().IsSingleColor());

    canvas->SetDrawingEnabled(true);
    canvas->SetMarkerColor(Color{1, 0, 0, 1});
    // From inside, out across the bottom edge, and back in: the outside part is not joined up.
    Stroke({Screen(50, 150), Screen(50, 260), Screen(250, 260), Screen(250, 150)});
    const Image pixels = TexturePixels();
    EXPECT_EQ(pixels.GetPixel(50, 150), RED);
    EXPECT_EQ(pixels.GetPixel(250, 150), RED);
    EXPECT_EQ(pixels.GetPixel(150, 199), BLUE);  // no straight line drawn along the edge
    EXPECT_EQ(pixels.GetPixel(150, 150), BLUE);
}

TEST_F(FxDrawing, ChangingTheColourMidDrawingKeepsWhatWasDrawn) {
    canvas->SetDrawingEnabled(true);
    canvas->SetMarkerColor(Color{1, 0, 0, 1});
    Stroke({Screen(20, 50), Screen(200, 50)});
    canvas->SetMarkerColor(Color{0, 1, 0, 1});
    Stroke({Screen(20, 150), Screen(200, 150)});
    const Image pixels = TexturePixels();
    EXPECT_EQ(pixels.GetPixel(100, 50), RED);
    EXPECT_EQ(pixels.GetPixel(100, 150), GREEN);
}

TEST_F(FxDrawing, TheDrawingLandsInTheSharedTextureThatOtherRenderersShow) {
    // The hand result shows the drawing by loading the same cached picture.
    TextureCache::Get().Insert("DrawImage/DrawImage", texture);
    canvas->SetDrawingEnabled(true);
    canvas->SetMarkerColor(Color{1, 1, 1, 1});
    canvas->SetMarkerWidth(20);
    canvas->DrawSegment({100, 100}, {300, 100});
    object->SetActive(false);
    AddSprite("Result", Sprite::Create(TextureCache::Get().Find("DrawImage/DrawImage")), {0, 0, 0});
    const Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 340 + 200, 1059 - 100), WHITE)) << Show(At(frame, 540, 959));
    EXPECT_TRUE(Near(At(frame, 340 + 200, 1059 - 50), BLUE));
}

TEST(SegmentRowSpan, CoversExactlyThePointsWithinTheRadiusOfTheSegment) {
    struct Case {
        Vec2 a, b;
        float radius;
    };
    // Level, upright, steep and shallow diagonals, backwards, a dot, and a radius below a pixel.
    const Case cases[] = {
        {{10, 20}, {60, 20}, 3}, {{30, 5}, {30, 45}, 2.5f}, {{5, 5}, {25, 55}, 4},     {{5, 40}, {70, 30}, 1.5f},
        {{60, 50}, {8, 12}, 6},  {{33, 33}, {33, 33}, 5},   {{12, 9}, {47, 41}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y);
        for (float y = 0.25f; y < 64; y += 0.5f) {
            float x0 = 0, x1 = 0;
            const bool hit = SpritePixels::SegmentRowSpan(c.a, c.b, c.radius, y, x0, x1);
            for (float x = -1; x < 80; x += 0.25f) {
                const float d2 = SpritePixels::SegmentDistanceSquared({x, y}, c.a, c.b);
                const float r2 = c.radius * c.radius;
                const bool inSpan = hit && x >= x0 && x <= x1;
                // A hair either side of the edge is left to rounding.
                if (d2 < r2 * 0.99f) {
                    ASSERT_TRUE(inSpan) << "missed " << x << "," << y;
                }
                if (d2 > r2 * 1.01f) {
                    ASSERT_FALSE(inSpan) << "extra " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(FxDrawing, StrokeEdgesAreHalfAPixelSoft) {
    canvas->SetDrawingEnabled(true);
    canvas->SetMarkerColor(Color{1, 0, 0, 1});
    canvas->SetMarkerWidth(4);
    // Along row 100's centre line: rows 99..101 are within 1.5 of it, row 102 is 2 away (half
    // covered), row 103 is 3 away (untouched).
    canvas->DrawSegment({50, 100.5f}, {150, 100.5f});
    const Image pixels = TexturePixels();
    EXPECT_EQ(pixels.GetPixel(100, 101), RED);
    EXPECT_EQ(pixels.GetPixel(100, 99), RED);
    const Rgba8 edge = pixels.GetPixel(100, 102);
    EXPECT_NEAR(edge.r, 128, 3);
    EXPECT_NEAR(edge.b, 127, 3);
    EXPECT_EQ(pixels.GetPixel(100, 103), BLUE);
}

}  // namespace
