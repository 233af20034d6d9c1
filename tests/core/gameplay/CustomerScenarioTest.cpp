/*
 * Plays one customer from acceptance to the finished state on the booted game, using scripted
 * touches and button presses. The test steps frames until a station or popup is ready, acts on it,
 * and waits for the sequencer to move on, so each stage depends on the one before it. Stations and
 * popups are looked up through the sequencer and the UI manager, and their pointers are null while
 * they are not there. StepUntil has a limit on its wait, so a stage that gets stuck fails the test
 * instead of hanging it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/ui/ListItem.h"
#include "core/ui/UIManager.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/StepsUIController.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "stations/drill/NailCleanController.h"
#include "stations/filing/NailFileController.h"
#include "stations/polish/NailPolishController.h"
#include "stations/popup/NailPolishPopup.h"
#include "stations/stencil/ChooseStencilColorsPopup.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "stations/stencil/StencilController.h"
#include "tests/support/BootedGame.h"

namespace {

using GamePlay::GamePlayState;
using GameplayTest::BootedGame;

// World position around which Rub sweeps the finger.
constexpr Engine::Vec2 STATION{0.1f, 1.1f};

// One customer through the real screens by scripted input: accepted, drilled, given a shape and a
// powder, rubbed, filed with the finger held, and given the decoration she is offered.
class CustomerScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ok);
        GameController* controller = GameController::Instance();
        // The customer is filled in before Play and asks for nothing in particular, so the choices
        // made below are free.
        controller->customerData = {
            GamePlay::DataAssets::LoadCustomerDataSO(DataCore::DataBaseManager::Instance()->GetCustomerIDToday()),
            {GamePlay::CustomerRequestType::None, -1}};
        controller->Play();
    }

    // Null means there is no sequencer or no drill station, so the test also uses this to see that
    // the drill has left.
    GamePlay::NailCleanController* Drill() const {
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        return sequencer ? dynamic_cast<GamePlay::NailCleanController*>(sequencer->nailClean.Get()) : nullptr;
    }
    GamePlay::NailPolishController* Polish() const {
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        return sequencer ? dynamic_cast<GamePlay::NailPolishController*>(sequencer->nailPolish.Get()) : nullptr;
    }

    void DrillEveryFlake() {
        GamePlay::NailCleanController* drill = Drill();
        // The burr sits away from the drill's own origin. The finger is shifted back by that
        // offset, so that the burr and not the origin meets the flake: with an offset of (0.5, 1),
        // a flake at (2, 3) needs the finger at (1.5, 2).
        const Engine::Vec3 burr = drill->drillTrans->Find("Spin")->position() - drill->drillTrans->position();
        auto finger = [&](Engine::Vec3 p) { return Engine::Vec2{p.x - burr.x, p.y - burr.y}; };
        game.h().PressWorld(finger(drill->partsParent->GetChild(0)->position()));
        for (int i = 0; i < drill->partsParent->childCount(); ++i) {
            game.h().MoveToWorld(finger(drill->partsParent->GetChild(i)->position()));
            // Each flake gets two frames under the burr before the finger moves on.
            game.h().Step(2);
        }
        game.h().Release();
    }

    // Sweeps the finger over the nails in rows from the top, finger down throughout, until `done`.
    void Rub(int rows, const std::function<bool()>& done = {}) {
        game.h().PressWorld({STATION.x - 4.6f, STATION.y + 3.8f});
        for (int r = 0; r < rows; ++r) {
            // Rows are 0.42 apart, starting at 1.1 + 3.8 = 4.9. Three rows end at 4.06, while 24
            // reach down to -4.76.
            const float y = STATION.y + 3.8f - r * 0.42f;
            for (int k = 0; k <= 14; ++k) {
                const float t = k / 14.0f;
                // Even rows run from x = -4.5 to 4.7 and odd ones back again, so the finger turns
                // at the edge and does not jump across the nails.
                game.h().MoveToWorld({STATION.x + (r % 2 == 0 ? -4.6f + 9.2f * t : 4.6f - 9.2f * t), y});
                // An empty function throws when called, so it is tested first. This break leaves
                // only the current row, and the same check after it ends the sweep.
                if (done && done()) break;
            }
            if (done && done()) break;
        }
        game.h().Release();
    }

    BootedGame game;
};

TEST_F(CustomerScenario, FromPlayThroughTheDrillThePolishFilingAndTheStencilToTheEnd) {
    // The drill can exist while the transition still covers the screen, so both conditions are
    // needed before touching it.
    ASSERT_TRUE(game.h().StepUntil(
        [this] {
            const GamePlay::NailCleanController* drill = Drill();
            return drill && drill->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
        },
        5 * 60));
    game.h().StepSeconds(1);
    DrillEveryFlake();
    ASSERT_TRUE(game.h().StepUntil([this] { return Drill() == nullptr; }, 4 * 60));
    EXPECT_EQ(BootedGame::Sequencer()->state(), GamePlayState::Polishing);

    // The form slides in and the popup opens a second later.
    CoreUI::UIManager* ui = BootedGame::UI();
    ASSERT_TRUE(game.h().StepUntil([ui] { return ui->nailPolishPop.Get() != nullptr; }, 4 * 60));
    game.h().StepSeconds(1);
    GamePlay::NailPolishController* polish = Polish();
    ASSERT_NE(polish, nullptr);

    // Touching the nails before a powder is confirmed rubs nothing.
    Rub(3);
    // The same sweep does count once a powder is chosen, so this shows that the choice is what
    // opens the rubbing.
    EXPECT_FALSE(polish->IsRubbing());
    EXPECT_FLOAT_EQ(polish->cardB->progress(), 0);

    GamePlay::NailPolishPopup* popup = ui->nailPolishPop.Get();
    // The shape is taken up by its own tap, before a powder is chosen. The powder tap is then what
    // starts the rubbing.
    popup->shapeItems.items[0]->myBtn->Press();
    game.h().StepSeconds(0.5f);
    ASSERT_NE(BootedGame::Sequencer()->nailData.nailSO, nullptr);
    popup->powderItems.items[0]->myBtn->Press();
    ASSERT_TRUE(game.h().StepUntil([polish] { return polish->IsRubbing(); }, 3 * 60))
        << "the colour's Done confirms it";
    EXPECT_NE(BootedGame::Sequencer()->nailData.colorSO, nullptr);

    // The sweep ends as soon as filing begins. The wait after it covers a change that comes only
    // once the finger is up.
    Rub(24, [] { return BootedGame::Sequencer()->state() == GamePlayState::Filing; });
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::Sequencer()->state() == GamePlayState::Filing; }, 6 * 60));
    EXPECT_EQ(ui->gameScrUI->stepsUI->stepId, 3) << "drill and polish done";
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // Filing waits for the finger on the first nail, then runs while it is held.
    GamePlay::NailFileController* filing =
        dynamic_cast<GamePlay::NailFileController*>(BootedGame::Sequencer()->nailFile.Get());
    ASSERT_NE(filing, nullptr);
    ASSERT_TRUE(game.h().StepUntil([filing] { return filing->isFilingNail; }, 3 * 60));
    // Game time stands still until the finger is down, while StepUntil goes on stepping frames.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // Press takes a screen position, unlike PressWorld. This one press is held until the last nail
    // is filed, with no new touch between nails.
    game.h().Press({540, 700});
    ASSERT_TRUE(game.h().StepUntil([filing] { return filing->filedNails() == filing->NailCount(); }, 12 * 60));
    game.h().Release();
    ASSERT_TRUE(game.h().StepUntil(
        [ui] { return ui->chooseNailOptionPop.Get() && ui->chooseNailOptionPop->gameObject()->activeInHierarchy(); },
        5 * 60));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // The stencil never asks for an advertisement: one tap chooses it.
    ui->chooseNailOptionPop->stencilsBtn->Press();
    // No frame has been stepped since the press, so the option, the state and the step shown must
    // change within the press itself. The filing station goes only with the next frame.
    EXPECT_EQ(BootedGame::Sequencer()->nailData.option, GamePlay::NailOption::Stencil);
    EXPECT_EQ(BootedGame::Sequencer()->state(), GamePlayState::Decorating);
    EXPECT_EQ(ui->gameScrUI->stepsUI->stepId, 4);
    game.h().Step();
    EXPECT_EQ(BootedGame::Sequencer()->nailFile.Get(), nullptr) << "filing leaves with the choice";

    // A stencil and its colour, one held stroke and one held peel end her gameplay.
    ASSERT_TRUE(game.h().StepUntil([ui] { return ui->chooseStencilsPop.Get() != nullptr; }, 60));
    game.h().StepSeconds(0.6f);
    ui->chooseStencilsPop->list.Item(9)->myBtn->Press();
    game.h().StepSeconds(0.8f);
    // A stencil has to be confirmed with Done, whereas the tap on a colour below is enough to
    // bring on the guiding.
    ui->chooseStencilsPop->doneBtn->Press();
    ASSERT_TRUE(game.h().StepUntil([ui] { return ui->chooseStencilColorsPop.Get() != nullptr; }, 60));
    game.h().StepSeconds(0.6f);
    ui->chooseStencilColorsPop->list.Item(4)->myBtn->Press();
    auto* stencil = dynamic_cast<GamePlay::StencilController*>(BootedGame::Sequencer()->stencil.Get());
    ASSERT_NE(stencil, nullptr);
    ASSERT_TRUE(game.h().StepUntil([stencil] { return stencil->isGuiding; }, 2 * 60));
    game.h().Press({540, 1150});
    ASSERT_TRUE(game.h().StepUntil([stencil] { return stencil->isRemoving; }, 4 * 60));
    game.h().Release();
    // The stroke and the peel are two separate touches. A frame passes between them so that the
    // release is seen before the next press.
    game.h().Step();
    game.h().Press({540, 1150});
    ASSERT_TRUE(game.h().StepUntil([stencil] { return stencil->peeled(); }, 2 * 60));
    game.h().Release();
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::Sequencer()->state() == GamePlayState::Finished; }, 3 * 60));
    // The ids match the items tapped, 9 for the stencil and 4 for its colour, so both choices must
    // last to the end.
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.id, 9);
    ASSERT_NE(BootedGame::Sequencer()->stencilData.colorSO, nullptr);
    EXPECT_EQ(BootedGame::Sequencer()->stencilData.colorSO->id, 4);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

}  // namespace
