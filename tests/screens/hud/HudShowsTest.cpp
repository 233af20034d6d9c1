/*
 * Tests of the praise banner, the customer's request bubble and the tutorial pointer, each
 * assembled by hand from bare objects instead of a booted game. The banner and bubble tests begin
 * with a HudFixture, which puts up the managers, then set the interface height or the request,
 * attach the parts the controller uses and call the method under test. The pointer test gets by
 * with the harness alone. StepSeconds moves the tests through time, so a check made before it sees
 * what a call did at once, and one made after it sees where the animation got to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/data/CustomerRequestType.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/ui/UIGuideController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/CongratsUIController.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "tests/support/AppHarness.h"

namespace {

// Swaps the object's transform for a RectTransform and returns the new one. The tests convert a
// parent before creating its children, so that a child is attached to the transform that stays.
Engine::RectTransform* RectOn(Engine::GameObject* object) { return object->ReplaceTransform<Engine::RectTransform>(); }

// The managers the widgets read: the interface size, the current customer, the player's data.
struct HudFixture {
    HudFixture() {
        Engine::GameObject* managers = Engine::GameObject::Create("Managers");
        managers->AddComponent<DataCore::DataBaseManager>(*store)->SetTutIndex(
            DataCore::DataBaseManager::TUT_INDEX_FINISHED);
        ui = managers->AddComponent<CoreUI::UIManager>();
        game = managers->AddComponent<GameController>();
    }
    // Members are set up in this order before the constructor body runs, so the harness is there
    // and the store is filled when the body creates the managers.
    Testing::AppHarness harness;
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    CoreUI::UIManager* ui = nullptr;
    GameController* game = nullptr;
};

struct BannerCase {
    const char* name;
    float uiHeight;
};

class PraiseBanner : public ::testing::TestWithParam<BannerCase> {};

// The banner rises from 200 to 675 at the reference height, both in proportion on a taller
// interface, then hides itself half a second after arriving.
TEST_P(PraiseBanner, RisesInProportionToTheInterfaceHeightThenHides) {
    HudFixture f;
    f.ui->UI_Height = GetParam().uiHeight;
    Engine::GameObject* object = Engine::GameObject::Create("Congrats");
    Engine::RectTransform* rect = RectOn(object);
    auto* banner = object->AddComponent<CoreUI::CongratsUIController>();
    banner->myImg = object->AddComponent<Engine::UIImage>();
    banner->Show();
    // Both heights scale by one factor: 1920 gives 1, so 200 and 675; 2340 gives 1.21875, so
    // 243.75 and 822.65625.
    const float scale = GetParam().uiHeight / 1920.0f;
    EXPECT_FLOAT_EQ(banner->startPos.y, 200 * scale);
    EXPECT_FLOAT_EQ(banner->endPos.y, 675 * scale);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 200 * scale);
    // Stops 0.05 s after arrival, inside the half-second hold, so the banner must be in place and
    // still active. The next step ends 0.55 s after arrival, past the hold.
    f.harness.StepSeconds(banner->DURATION + 0.05f);
    EXPECT_NEAR(rect->anchoredPosition().y, 675 * scale, 0.01f);
    EXPECT_NEAR(banner->myImg->color().a, 1, 1e-3f);
    EXPECT_TRUE(object->activeSelf());
    f.harness.StepSeconds(0.5f);
    EXPECT_FALSE(object->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Heights, PraiseBanner,
                         ::testing::Values(BannerCase{"Reference", 1920}, BannerCase{"Taller", 2340}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RequestCase {
    const char* name;
    GamePlay::CustomerRequestType type;
    int id;
};

class RequestBubble : public ::testing::TestWithParam<RequestCase> {};

// A request that names nothing, or one that is neither a shape nor a colour, shows no bubble.
TEST_P(RequestBubble, NoBubbleForARequestWithoutAShapeOrColour) {
    HudFixture f;
    const RequestCase c = GetParam();
    f.game->customerData.request = {c.type, c.id};
    Engine::GameObject* root = Engine::GameObject::Create("GameScreen");
    RectOn(root);
    auto* screen = root->AddComponent<CoreUI::GameScreenUIController>();
    Engine::GameObject* bubble = Engine::GameObject::Create("RequestShape", root->transform());
    auto* request = bubble->AddComponent<CoreUI::RequestBubbleUIController>();
    request->myRect = RectOn(bubble);
    request->icon = bubble->AddComponent<Engine::UIImage>();
    // One controller fills both slots, so whichever of them the screen would show, the single
    // check on the bubble's object catches it.
    screen->requestShape = request;
    screen->requestPowder = request;
    screen->CheckAndShowRequestBubble();
    f.harness.StepSeconds(1);
    EXPECT_FALSE(bubble->activeSelf());
}

// The id that names nothing differs by type: 0 for a shape, -1 for a colour. The stencil's 3 is
// neither, so there the type alone must keep the bubble away.
INSTANTIATE_TEST_SUITE_P(Cases, RequestBubble,
                         ::testing::Values(RequestCase{"ShapeIdZero", GamePlay::CustomerRequestType::Shape, 0},
                                           RequestCase{"ColourNone", GamePlay::CustomerRequestType::Color, -1},
                                           RequestCase{"Stencil", GamePlay::CustomerRequestType::Stencil, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialPointer, CancelHidesTheGuideAndLeavesItsTargetUnderIt) {
    Testing::AppHarness harness;
    Engine::GameObject* parent = Engine::GameObject::Create("Screen");
    RectOn(parent);
    Engine::GameObject* guideObject = Engine::GameObject::Create("Guide", parent->transform());
    RectOn(guideObject);
    Engine::GameObject* hand = Engine::GameObject::Create("Hand", guideObject->transform());
    Engine::GameObject* dark = Engine::GameObject::Create("Dark", guideObject->transform());
    RectOn(dark);
    auto* guide = guideObject->AddComponent<CoreUI::UIGuideController>();
    guide->handRect = RectOn(hand);
    guide->darkImg = dark->AddComponent<Engine::UIImage>();
    Engine::GameObject* target = Engine::GameObject::Create("Play", parent->transform());
    RectOn(target)->SetAnchorMin({0.5f, 0});

    // Guide and target start as siblings under Screen; guiding moves the target beneath the guide
    // object.
    guide->StartGuiding(target, {0, 0}, {0, 100}, 30, 0.5f, true);
    EXPECT_EQ(target->transform()->parent(), guideObject->transform());
    EXPECT_EQ(guide->handRect->anchorMin().x, 0.5f) << "the pointer takes its target's anchors";
    harness.StepSeconds(0.3f);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_NEAR(guide->darkImg->color().a, CoreUI::UIGuideController::DARK_ALPHA, 1e-3f);

    // No frame passes before the hand is checked, so it must go within Invoke itself, while the
    // guide object has 0.3 s to switch off.
    guide->cancelEvent.Invoke();
    EXPECT_FALSE(hand->activeSelf());
    harness.StepSeconds(0.3f);
    EXPECT_FALSE(guideObject->activeSelf());
    // The target is now under an inactive parent, so it stays out of sight until its owner moves
    // it back.
    EXPECT_EQ(target->transform()->parent(), guideObject->transform()) << "its owner puts it back";
}

}  // namespace
