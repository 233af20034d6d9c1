/*
 * Checks a skeleton figure used as an interface element: that it draws at its element, changes
 * skin and follows the game clock. The fixture loads the figure from a test store into an element
 * at the canvas centre, and the test reads rendered pixels at the root and at the hand, 150 pixels
 * to its right.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FxFixture.h"
#include "TestFigure.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;
using namespace FxTest;

namespace {

// The test figure as an interface element at the centre of a screen canvas (one unit, one pixel).
class FxFigureInCanvas : public FxWorld {
protected:
    void SetUp() override {
        FxWorld::SetUp();
        // The store must exist before the figure loads its data from it, and TearDown lets it go
        // only after the world.
        store = std::make_unique<TestFigureStore>();
        Canvas::AttachToGraphics();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->ReplaceTransform<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* element = GameObject::Create("Customer", canvasObject->transform());
        element->ReplaceTransform<RectTransform>()->SetSizeDelta({400, 400});
        figure = element->AddComponent<SkeletonGraphic>();
        ASSERT_TRUE(figure->SetSkeletonDataPath("Figures/Test"));
    }
    void TearDown() override {
        Canvas::DetachFromGraphics();
        FxWorld::TearDown();
        store.reset();
    }

    std::unique_ptr<TestFigureStore> store;
    SkeletonGraphic* figure = nullptr;
};

TEST_F(FxFigureInCanvas, TheFigureDrawsAtTheElementInItsSkinAndAnimatesWithTheGameClock) {
    Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 540, 960), RED)) << Show(At(frame, 540, 960));
    EXPECT_TRUE(Near(At(frame, 690, 960), RED)) << Show(At(frame, 690, 960));
    figure->SetSkin("Blue");
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 690, 960), BLUE)) << Show(At(frame, 690, 960));

    // "Out" moves the root 200 pixels left over half a second; time scale 0 holds it.
    figure->SetAnimation(0, "Out", false);
    Time::SetTimeScale(0);
    Step(30);
    EXPECT_TRUE(Near(At(Frame(), 540, 960), RED));
    Time::SetTimeScale(1);
    // 40 frames are 0.67 s, past the half second of "Out", so the root rests at 540 - 200 = 340
    // and its old place is empty.
    Step(40);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 340, 960), RED)) << Show(At(frame, 340, 960));
    EXPECT_TRUE(Near(At(frame, 540, 960), BLACK)) << Show(At(frame, 540, 960));
}

}  // namespace
