#include <gtest/gtest.h>

#include "core/ui/TransitionUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "tests/support/BootedGame.h"

namespace {

using GameplayTest::BootedGame;

struct TapCase {
    const char* name;
    bool coverAuthoredAsRaycastTarget;
    int framesBetweenTaps;
};

class TransitionButton : public ::testing::TestWithParam<TapCase> {};

// A button that starts a screen transition, tapped twice in a row: the cover coming down takes the
// second tap, so the transition and what follows it happen once.
TEST_P(TransitionButton, ADoubleTapStartsOneTransition) {
    const TapCase c = GetParam();
    BootedGame game;
    ASSERT_TRUE(game.ok);
    CoreUI::UIManager* ui = BootedGame::UI();
    ui->transitionUI->myImg->SetRaycastTarget(c.coverAuthoredAsRaycastTarget);

    Engine::GameObject* object = Engine::GameObject::Create("Next", game.h().Find("Canvas/Screens")->transform());
    auto* rect = object->ReplaceTransform<Engine::RectTransform>();
    rect->SetSizeDelta({400, 200});
    object->AddComponent<Engine::UIImage>();
    auto* button = object->AddComponent<Engine::Button>();
    int clicks = 0, covered = 0;
    button->onClick().AddListener([&] {
        ++clicks;
        ui->StartTransition(0.5f, [&covered] { ++covered; });
    });

    game.h().Tap({540, 960});
    game.h().Step(c.framesBetweenTaps);
    game.h().Tap({540, 960});
    game.h().StepSeconds(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(covered, 1);

    // Once the cover has lifted the button answers again.
    ui->FinishTransition(0.1f, {});
    game.h().StepSeconds(1.5f);
    ASSERT_FALSE(ui->IsTransition());
    game.h().Tap({540, 960});
    EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransitionButton,
                         ::testing::Values(TapCase{"RightAfter", true, 0}, TapCase{"AFewFramesLater", true, 6},
                                           TapCase{"CoverAuthoredClickThrough", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
