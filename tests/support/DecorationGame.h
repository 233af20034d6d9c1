#pragma once
#include <cstdlib>
#include <string>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "screens/hud/GameScreenUIController.h"
#include "tests/support/BootedGame.h"

namespace GameplayTest {

// A customer brought to the choice of her decoration: the game booted, the customer accepted, her
// hand shown with the cover gone, the drill put away and the design holding the shape and powder
// colour the polish would have recorded. The decoration is then started through the sequencer, as
// the option chooser does.
class DecorationGame {
public:
    DecorationGame() = default;
    // A settings file (as --settings), e.g. to let advertisements finish by themselves.
    explicit DecorationGame(const std::string& settingsText) : game(2, settingsText) {}

    bool Reach(int shapeId = 1, int colorId = 1,
               GamePlay::CustomerRequestData request = {GamePlay::CustomerRequestType::None, -1}) {
        if (!game.ok) return false;
        GameController* controller = GameController::Instance();
        const int customerId = DataCore::DataBaseManager::Instance()->GetCustomerIDToday();
        controller->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(customerId), request};
        controller->Play();
        const bool shown = game.h().StepUntil(
            [] {
                const GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
            },
            5 * 60);
        if (!shown) return false;
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        if (GamePlay::NailCleanStation* drill = sequencer->nailClean.Get()) drill->gameObject()->SetActive(false);
        // What the stations before the decoration leave on the gameplay screen: no hints, no bar.
        if (CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get()) {
            screen->HideInfinityDrag();
            screen->HideProgressBar();
        }
        sequencer->nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(shapeId);
        sequencer->nailData.colorSO =
            GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, colorId);
        return sequencer->nailData.nailSO && sequencer->nailData.colorSO;
    }

    Testing::AppHarness& h() { return game.h(); }

    // With PINAVELI_SCREENS_DIR set, a scenario leaves pictures of its station for the documentation.
    static void Shoot(const char* name) {
        const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
        if (!dir) return;
        Engine::Image frame;
        if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
    }

    BootedGame game;
};

}  // namespace GameplayTest
