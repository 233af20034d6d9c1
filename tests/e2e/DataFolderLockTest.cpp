// Two games on one data folder: the second leaves it to the first. A game killed while it held
// the folder blocks nobody.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/PinaveliRun.h"
#include "tests/e2e/StoredGame.h"

namespace {

using E2E::PinaveliRun;
using E2E::StoredGame;
using Testing::TempFolder;

constexpr const char* AUTO_ADS = R"({"sdk": {"ads": {"autoFinish": "watched"}}})";

// The first game has the folder once its store is there.
bool WaitForStore(const std::filesystem::path& data, PinaveliRun& run) {
    for (int i = 0; i < 500 && run.Running(); ++i) {
        if (std::filesystem::exists(data / "prefs.db")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DataFolderLock, ASecondGameOnAFolderInUseExitsWithFourAndTheFirstPlaysOn) {
    TempFolder folder{"two-games"};
    const std::filesystem::path data = folder / "data";
    const std::string settings = folder.Write("settings.json", AUTO_ADS).string();
    // A window-less game that stays until it is ended: the folder is held all along.
    PinaveliRun first(folder / "first", {"--data-dir", data.string(), "--seed", "5", "--settings", settings,
                                         "--quit-after", "100000"});
    ASSERT_TRUE(WaitForStore(data, first)) << first.Report();

    PinaveliRun second(folder / "second", {"--data-dir", data.string(), "--seed", "5", "--settings", settings,
                                           "--autoplay", "1"});
    EXPECT_EQ(second.Wait(), 4) << second.Report();
    EXPECT_NE(second.Errors().find("in use by another game"), std::string::npos) << second.Report();
    EXPECT_TRUE(first.Running()) << "the first game is left alone\n" << first.Report();
    first.Kill();

    // The killed game's lock went with it: the next start plays, on what the first left.
    PinaveliRun third(folder / "third", {"--data-dir", data.string(), "--seed", "5", "--settings", settings,
                                         "--autoplay", "1"});
    ASSERT_EQ(third.Wait(), 0) << third.Report();
    const StoredGame stored = StoredGame::Read(data);
    EXPECT_EQ(stored.Int("GAME_DAY_PINAVELI"), 1);
    EXPECT_EQ(stored.photographs, stored.Int("AMOUNT_SAVED_IMAGE_PINAVELI")) << "each photograph written once";
}

// Two games on two folders do not stand in each other's way.
TEST(DataFolderLock, GamesOnDifferentFoldersRunSideBySide) {
    TempFolder folder{"two-folders"};
    const std::string settings = folder.Write("settings.json", AUTO_ADS).string();
    PinaveliRun a(folder / "a", {"--data-dir", (folder / "dataA").string(), "--settings", settings, "--autoplay", "1"});
    PinaveliRun b(folder / "b", {"--data-dir", (folder / "dataB").string(), "--settings", settings, "--autoplay", "1"});
    EXPECT_EQ(a.Wait(), 0) << a.Report();
    EXPECT_EQ(b.Wait(), 0) << b.Report();
}

}  // namespace
