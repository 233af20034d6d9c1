#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/CustomerDataSO.h"
#include "core/data/DataAssets.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/handresult/HandResultUIController.h"
#include "screens/hud/GameScreenUIController.h"
#include "tests/support/BootedGame.h"

namespace GradingTest {

using GameplayTest::BootedGame;

// Advertisements finish by themselves: watched to the reward, or closed before it.
inline std::string AdSettings(const char* finish) {
    return std::string(R"({"sdk": {"ads": {"latencySeconds": 0.1, "lengthSeconds": 1, "autoFinish": ")") + finish +
           R"("}}})";
}

inline CoreUI::GradingScreenUIController* Screen() {
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    return ui ? ui->gradingScrUI.Get() : nullptr;
}

// One customer played to her grading screen: she is accepted, her design is set as the stations
// would have left it, her last station ends (which stores her and her pay), her finished hand is
// photographed, and its button opens the grading screen under a cover.
class GradingGame {
public:
    using Design = std::function<void(GamePlay::GamePlayController&)>;

    explicit GradingGame(const char* finish = "watched", const std::filesystem::path& keptData = {})
        : game(2, AdSettings(finish), keptData) {}

    bool FinishCustomer(bool isVip, GamePlay::CustomerRequestData request, const Design& design = {}) {
        if (!game.ok) return false;
        GameController* controller = GameController::Instance();
        const int customerId = DataCore::DataBaseManager::Instance()->GetCustomerIDToday();
        auto customer = std::make_shared<GamePlay::CustomerDataSO>(
            *GamePlay::DataAssets::LoadCustomerDataSO(customerId > 0 ? customerId : 1));
        customer->isVip = isVip;
        controller->customerData = {customer, request};
        // What the home screen showed of the next unlock before she came in.
        controller->lastProgressData = {0.25f, "ShapeRequestIcons/2.png", GamePlay::CustomerRequestType::Shape};
        controller->Play();
        const bool shown = game.h().StepUntil(
            [] {
                const GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
            },
            5 * 60);
        if (!shown) return false;
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        sequencer->nailData.nailSO = GamePlay::DataAssets::LoadNailDataSO(1);
        sequencer->nailData.colorSO = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, 1);
        if (design) design(*sequencer);
        sequencer->GameplayCompleted();
        // The finished hand is photographed; its ribbon's button leads on to the grading screen.
        auto ribbon = []() -> Engine::Button* {
            CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
            auto* banner = screen ? dynamic_cast<CoreUI::HandResultUIController*>(screen->handResultUI) : nullptr;
            return banner && banner->myBtn && banner->myBtn->IsInteractable() &&
                           banner->myBtn->gameObject()->activeInHierarchy()
                       ? banner->myBtn
                       : nullptr;
        };
        if (!game.h().StepUntil([&] { return ribbon() != nullptr && !BootedGame::UI()->IsTransition(); }, 8 * 60))
            return false;
        TapButton(ribbon());
        return true;
    }

    bool OpenGrading() {
        return game.h().StepUntil([] { return Screen() && Screen()->revealed(); }, 5 * 60);
    }

    bool Reach(bool isVip, GamePlay::CustomerRequestData request, const Design& design = {}) {
        return FinishCustomer(isVip, request, design) && OpenGrading();
    }

    // Taps a button of the screen where the player would, in reference units.
    void TapButton(Engine::Button* button) {
        const auto* rect = dynamic_cast<const Engine::RectTransform*>(button->transform());
        const auto corners = rect->GetWorldCorners();
        game.h().Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }

    static int Money() { return DataCore::DataBaseManager::Instance()->GetMoney(); }
    static int Pending() { return DataCore::DataBaseManager::Instance()->GetPendingPay(); }

    // With PINAVELI_SCREENS_DIR set, a scenario leaves pictures of the screen for the documentation.
    static void Shoot(const char* name) {
        const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
        if (!dir) return;
        Engine::Image frame;
        if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
    }

    BootedGame game;
};

}  // namespace GradingTest
