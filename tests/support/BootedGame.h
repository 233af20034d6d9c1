#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "startup/GameBoot.h"
#include "tests/support/AppHarness.h"

namespace GameplayTest {

// The whole game (link startup), booted headless on a fresh data folder, with the player past the tutorial
// and start-up finished: the state in which the home screen hands a customer to Play.
// A settings file (as --settings) can tune the SDK's local services, e.g. to let advertisements
// finish by themselves. Given a data folder of its own, the game boots on whatever that folder holds
// and leaves it behind, so a second game can be launched on what the first one stored.
class BootedGame {
public:
    // `screen` (width, height) draws at another shape than 1080 x 1920, as --size does.
    explicit BootedGame(int tutIndex = 2, const std::string& settingsText = {},
                        const std::filesystem::path& keptData = {}, std::pair<int, int> screen = {0, 0})
        : data(keptData.empty() ? std::filesystem::temp_directory_path() / DataName() : keptData),
          keepData(!keptData.empty()) {
        if (!keepData) std::filesystem::remove_all(data);
        Engine::AppOptions o;
        o.headless = true;
        o.seed = 7;
        o.dataDir = data.string();
        o.contentDir = PINAVELI_CONTENT_DIR;
        o.sizeWidth = screen.first;
        o.sizeHeight = screen.second;
        if (!settingsText.empty()) {
            std::filesystem::create_directories(data);
            o.settingsFile = (data / "test-settings.json").string();
            std::ofstream(o.settingsFile) << settingsText;
        }
        harness = std::make_unique<Testing::AppHarness>(o);
        ok = harness->ok() && boot.Start(harness->app().options()) &&
             harness->StepUntil([] { return DataCore::DataBaseManager::Instance() != nullptr; }, 20);
        if (!ok) return;
        // Before the start-up routing two frames in reads it.
        DataCore::DataBaseManager::Instance()->SetTutIndex(tutIndex);
        ok = harness->StepUntil(
            [] {
                const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
                return ui && !ui->IsLoading();
            },
            12 * 60);
        // The loading screen fades out over the game and takes the pointer until it has gone.
        ok = ok && harness->StepUntil(
                       [this] {
                           const Engine::GameObject* loading = harness->Find("Canvas/LoadingScreen");
                           return loading && !loading->activeSelf();
                       },
                       3 * 60);
    }
    ~BootedGame() {
        harness.reset();
        std::error_code ignored;
        if (!keepData) std::filesystem::remove_all(data, ignored);
    }

    Testing::AppHarness& h() { return *harness; }
    static GamePlay::GamePlayController* Sequencer() {
        GameController* game = GameController::Instance();
        return game ? game->gamePlayController.Get() : nullptr;
    }
    static CoreUI::UIManager* UI() { return CoreUI::UIManager::Instance(); }

    bool ok = false;

private:
    static std::string DataName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps apart the same test run at once from several build trees.
        std::string name =
            std::string("pinaveli_gameplay_") + (info ? info->name() : "test") + "_" + std::to_string(getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }
    std::filesystem::path data;
    bool keepData = false;
    Pinaveli::GameBoot boot;
    std::unique_ptr<Testing::AppHarness> harness;
};

}  // namespace GameplayTest
