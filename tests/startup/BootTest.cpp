#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/database/DataBaseManager.h"
#include "core/game/GameFlowHooks.h"
#include "core/ui/AddressablesManager.h"
#include "core/ui/UIManager.h"
#include "engine/assets/ResourceStore.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/World.h"
#include "engine/platform/Reachability.h"
#include "engine/time/Time.h"
#include "startup/GameBoot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TempFolder.h"

namespace {
Engine::AppOptions BootOptions(const std::filesystem::path& data) {
    Engine::AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = data.string();
    o.contentDir = PINAVELI_CONTENT_DIR;
    return o;
}

// Whether the picture at a resource path is on the GPU right now.
bool Resident(const std::string& resourcePath) {
    const auto file = Engine::ResourceStore::Resolve(resourcePath, Engine::ResourceKind::Picture);
    return file && Engine::TextureCache::Get().Find(file->string()) != nullptr;
}

std::vector<std::string> Problems(const Testing::LogCapture& log) {
    std::vector<std::string> found;
    for (const auto& line : log.lines)
        if (line.level != Engine::LogLevel::Log) found.push_back(line.text);
    return found;
}
}  // namespace

TEST(Boot, GoesThroughTheLoadingSceneIntoTheGameSceneBehindTheLoadingScreen) {
    // A folder of this process's own: other builds on the machine run this test at the same time.
    const Testing::TempFolder folder{"boot"};
    const std::filesystem::path data = folder / "data";
    // Remote values that ask for the mediation banner and no app-open advertisement, so the SDK
    // itself releases the loading screen (the authored defaults take the collapsible banner, which
    // leaves the screen to its 10 s limit).
    std::filesystem::create_directories(data);
    std::ofstream(data / "remote-config.json") << R"({"show_collapsible_banner": false, "show_open_ads": false})";
    Testing::LogCapture log;
    Pinaveli::GameBoot boot;
    Testing::AppHarness harness(BootOptions(data));
    ASSERT_TRUE(harness.ok());
    ASSERT_TRUE(boot.Start(harness.app().options()));
    ASSERT_NE(harness.Find("LoadingScene"), nullptr);
    ASSERT_TRUE(harness.StepUntil([] { return CoreUI::UIManager::Instance() != nullptr; }, 10));
    EXPECT_EQ(harness.Find("LoadingScene"), nullptr) << "the game scene replaced it";
    const double sceneStart = Engine::Time::unscaledTime();
    harness.StepSeconds(2);
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsLoading()) << "the SDK's release waits for the minimum time";
    EXPECT_FALSE(ui->IsTransition());
    EXPECT_FLOAT_EQ(ui->UI_Width, 1080);
    EXPECT_FLOAT_EQ(ui->UI_Height, 1920);
    // What --capture writes: the whole 1080 x 1920 frame, with the loading screen drawn on it.
    Engine::Image frame;
    ASSERT_TRUE(Engine::Graphics::CaptureScreen(frame));
    EXPECT_EQ(frame.width(), 1080);
    EXPECT_EQ(frame.height(), 1920);
    EXPECT_FALSE(frame.IsSingleColor(8));
    // The SDK layer's start-up (consent, remote configuration) releases the screen, well before
    // the ten-second limit would.
    ASSERT_TRUE(harness.StepUntil([ui] { return !ui->IsLoading(); }, 8 * 60));
    EXPECT_GE(Engine::Time::unscaledTime() - sceneStart, 2.5 - 0.05);
    EXPECT_LT(Engine::Time::unscaledTime() - sceneStart, 9.0);
    harness.StepSeconds(1);
    EXPECT_FALSE(harness.Find("Canvas/LoadingScreen")->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(Pinaveli::GameBoot::StoreFile()));

    // The day and customer flow reports through the analytics layer that the boot connected.
    const GameFlowHooks& hooks = GameFlowHooks::Current();
    ASSERT_TRUE(hooks.logCustomerEndEvent && hooks.logEndDayEvent);
    hooks.logCustomerEndEvent(2, 3);
    hooks.logEndDayEvent(3);
    harness.StepSeconds(1);
    std::ifstream events(data / "analytics" / "events.jsonl");
    std::stringstream lines;
    lines << events.rdbuf();
    EXPECT_NE(lines.str().find("\"end_day03_customer02\""), std::string::npos) << lines.str();
    EXPECT_NE(lines.str().find("\"end_day03\""), std::string::npos);
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

TEST(Boot, HoldsThePicturesOfWhatIsShownOnly) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("pinaveli_boot_pictures_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    Testing::LogCapture log;
    Pinaveli::GameBoot boot;
    Testing::AppHarness harness(BootOptions(data));
    ASSERT_TRUE(harness.ok());
    ASSERT_TRUE(boot.Start(harness.app().options()));
    ASSERT_TRUE(harness.StepUntil([] { return CoreUI::UIManager::Instance() != nullptr; }, 10));
    // A returning player, routed to the home screen: a new player's tutorial customer would show her
    // own pictures once loading ends, and the count below is about what the loading screen lets go.
    DataCore::DataBaseManager::Instance()->SetTutIndex(DataCore::DataBaseManager::TUT_INDEX_FINISHED);
    // Nor is the home screen opened, whose pictures would come in as the loading screen's go.
    CoreUI::AddressablesManager::Instance()->TemplateOf(CoreUI::SpawnSlot::HomeScreenUI).clear();
    harness.Step();
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    ASSERT_TRUE(ui->IsLoading());
    EXPECT_TRUE(Resident("UI/Loading/Background"));
    EXPECT_TRUE(Resident("UI/Loading/Logo"));
    // The two hidden dialogs of the scene (several megabytes of frames) wait until they show.
    for (const char* hidden : {"UI/PopupFrame", "UI/Icons/Wifi", "UI/Panel"}) EXPECT_FALSE(Resident(hidden)) << hidden;

    Engine::Reachability::Set(Engine::NetworkReachability::NotReachable);
    harness.Step();
    EXPECT_TRUE(harness.Find("Canvas/NoInternet")->activeSelf());
    EXPECT_TRUE(Resident("UI/PopupFrame")) << "ready in the frame the dialog appears";
    EXPECT_TRUE(Resident("UI/Icons/Wifi"));
    Engine::Reachability::Set(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    harness.Step();
    EXPECT_FALSE(harness.Find("Canvas/NoInternet")->activeSelf());

    const std::size_t whileLoading = Engine::TextureCache::Get().size();
    ASSERT_TRUE(harness.StepUntil([ui] { return !ui->IsLoading(); }, 10 * 60));
    harness.StepSeconds(1);
    ASSERT_FALSE(harness.Find("Canvas/LoadingScreen")->activeSelf());
    EXPECT_FALSE(Resident("UI/Loading/Background")) << "gone with the loading screen";
    EXPECT_FALSE(Resident("UI/Loading/Logo"));
    EXPECT_FALSE(Resident("UI/PopupFrame")) << "the hidden dialog let go of its frame";
    EXPECT_LT(Engine::TextureCache::Get().size(), whileLoading);

    // Raised again, the loading screen has its pictures back before it is drawn.
    ui->ShowLoading();
    harness.Step();
    EXPECT_TRUE(Resident("UI/Loading/Background"));
    EXPECT_EQ(Problems(log), std::vector<std::string>{});
}

// The game on the phone's life cycle: entering the background stores what the disk refused before,
// low memory lets go of every picture nothing shows, and the system's end stores and stops.
TEST(Boot, TheBackgroundStoresWhatIsPendingAndLowMemoryReleasesUnusedPictures) {
    const Testing::TempFolder folder{"boot-life-cycle"};
    const std::filesystem::path data = folder / "data";
    Testing::LogCapture log;
    Pinaveli::GameBoot boot;
    Testing::AppHarness harness(BootOptions(data));
    ASSERT_TRUE(harness.ok());
    ASSERT_TRUE(boot.Start(harness.app().options()));
    ASSERT_TRUE(harness.StepUntil([] { return DataCore::DataBaseManager::Instance() != nullptr; }, 10));

    // Another connection holds the file: the money is refused by the disk and kept in memory.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Pinaveli::GameBoot::StoreFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    DataCore::DataBaseManager::Instance()->SetMoney(4321);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    auto storedMoney = [other] {
        sqlite3_stmt* row = nullptr;
        int money = -1;
        if (sqlite3_prepare_v2(other, "SELECT int FROM prefs WHERE key = 'PLAYER_MONEY_PINAVELI'", -1, &row,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW)
            money = sqlite3_column_int(row, 0);
        sqlite3_finalize(row);
        return money;
    };
    EXPECT_NE(storedMoney(), 4321) << "refused while the file was held";

    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&event);
    harness.Step();
    EXPECT_EQ(storedMoney(), 4321) << "stored as the game went to the background";
    event.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    harness.Step(2);

    // A picture nothing refers to any more goes at low memory.
    const Testing::TempFolder pictures{"boot-low-memory"};
    const std::string file = (pictures / "unused.png").string();
    ASSERT_TRUE(Engine::Image(8, 8).SavePng(file));
    ASSERT_TRUE(Engine::TextureCache::Get().Load(file));
    EXPECT_TRUE(Engine::TextureCache::Get().Find(file));
    event.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&event);
    harness.Step();
    EXPECT_FALSE(Engine::TextureCache::Get().Find(file)) << "released as ReleaseMemory releases";

    event.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&event);
    harness.Step();
    EXPECT_TRUE(harness.app().quitting());
    sqlite3_close(other);
}
