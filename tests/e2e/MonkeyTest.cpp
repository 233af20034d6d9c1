// A child with the phone for a while, then the autoplayer: whatever the random gestures left
// (a frozen station, a half-placed accessory, a popup in the way), the day is finished and the
// stored game is whole.
#include <gtest/gtest.h>

#include "tests/e2e/PinaveliRun.h"
#include "tests/e2e/StoredGame.h"

namespace {

using E2E::PinaveliRun;
using E2E::StoredGame;
using Testing::TempFolder;

constexpr const char* AUTO_ADS = R"({"sdk": {"ads": {"autoFinish": "watched"}}})";

TEST(Monkey, AfterAMinuteOfRandomGesturesTheAutoplayerFinishesTheDay) {
    TempFolder folder{"monkey"};
    const std::string settings = folder.Write("settings.json", AUTO_ADS).string();
    // Seed 5 once froze the accessory station: a finger put down again and held still did not run
    // the clock of the drag pad.
    for (const char* seed : {"5", "11"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const std::filesystem::path data = folder / (std::string("data") + seed);
        PinaveliRun run(folder / (std::string("run") + seed),
                        {"--data-dir", data.string(), "--seed", seed, "--settings", settings, "--monkey", "2",
                         "--autoplay", "1"});
        ASSERT_EQ(run.Wait(), 0) << run.Report();
        EXPECT_NE(run.Errors().find("the monkey made"), std::string::npos) << run.Report();
        const nlohmann::json summary = run.Summary();
        EXPECT_EQ(summary.value("days", -1), 1) << run.Report();
        EXPECT_EQ(summary.value("errors", -1), 0);

        const StoredGame stored = StoredGame::Read(data);
        EXPECT_GE(stored.Int("GAME_DAY_PINAVELI"), 1);
        EXPECT_EQ(stored.Int("PENDING_PAY_PINAVELI"), 0) << "every pay handed over";
        EXPECT_EQ(stored.photographs, stored.Int("AMOUNT_SAVED_IMAGE_PINAVELI")) << "a photograph per number";
        EXPECT_GE(stored.Int("PLAYER_MONEY_PINAVELI"), 0);
    }
}

}  // namespace
