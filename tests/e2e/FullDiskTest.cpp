// A disk that fills up while a customer is served, the game ended meanwhile, then room again: nothing is reported that was not
// stored, nothing is reported twice, and the count of photographs names only files that are there.
// Needs a small disk of its own, so it runs where the test may mount one (as root); elsewhere it
// says so and is skipped.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/e2e/PinaveliRun.h"
#include "tests/e2e/StoredGame.h"

namespace {

using E2E::PinaveliRun;
using E2E::StoredGame;
using Testing::ReadFile;
using Testing::TempFolder;

constexpr const char* AUTO_ADS = R"({"sdk": {"ads": {"autoFinish": "watched"}}})";

// A small disk mounted for the test and taken away after it.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, const char* size) : path(at) {
        std::filesystem::create_directories(at);
        mounted = geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
    std::filesystem::path path;
    bool mounted = false;
};

// Fills what is left of the disk with one file; removing it gives the room back.
void Fill(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(64 * 1024, '\0');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

// How often each customer's end was reported to the analytics service.
std::map<std::string, int> CustomerEnds(const std::filesystem::path& log) {
    std::map<std::string, int> ends;
    std::stringstream lines(ReadFile(log));
    const std::regex end(R"re("service":"analytics","name":"(end_day\d+_customer\d+)")re");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, end)) ++ends[m[1]];
    }
    return ends;
}

TEST(FullDisk, ADiskThatFillsDuringACustomerAndFreesAgainReportsOnlyWhatIsStoredAndOnlyOnce) {
    TempFolder folder{"full-disk"};
    SmallDisk disk(folder / "disk", "size=6m");
    if (!disk.mounted) GTEST_SKIP() << "no small disk can be mounted here (needs root)";
    const std::filesystem::path data = disk.path / "data";
    const std::string settings = folder.Write("settings.json", AUTO_ADS).string();
    auto flags = [&](int days) {
        return std::vector<std::string>{"--data-dir", data.string(), "--seed",     "5",
                                        "--settings", settings,      "--autoplay", std::to_string(days)};
    };
    // The tutorial and a day with room, to know how long a day takes here.
    const auto start = std::chrono::steady_clock::now();
    PinaveliRun first(folder / "first", flags(1));
    ASSERT_EQ(first.Wait(), 0) << first.Report();
    const auto dayTime = std::chrono::steady_clock::now() - start;

    // The next day, with the disk full from a third of the way in; the game is ended while it is
    // still full, once the store has been refused, so what the disk refused never reached it.
    PinaveliRun cramped(folder / "cramped", flags(1));
    std::this_thread::sleep_for(dayTime / 3);
    Fill(disk.path / "filler");
    // Until the store has met the full disk (a customer's end, a pay, a mark), however slow the
    // machine is today.
    const auto giveUp = std::chrono::steady_clock::now() + dayTime * 3;
    while (cramped.Running() && cramped.Errors().find("could not save") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool stillRunning = cramped.Running();
    cramped.Kill();
    std::filesystem::remove(disk.path / "filler");
    if (!stillRunning) {
        EXPECT_TRUE(cramped.Wait() == 0 || cramped.Wait() == 3) << cramped.Report();
    }
    EXPECT_NE(cramped.Errors().find("could not save"), std::string::npos) << "the store met the full disk\n"
                                                                          << cramped.Report();

    // Then on with room: the day is finished and the next one played.
    PinaveliRun after(folder / "after", flags(1));
    ASSERT_EQ(after.Wait(), 0) << after.Report();

    const StoredGame stored = StoredGame::Read(data);
    const int count = stored.Int("AMOUNT_SAVED_IMAGE_PINAVELI");
    EXPECT_GT(count, 0);
    EXPECT_TRUE(std::filesystem::exists(data / "Screenshots" / ("screenshot_" + std::to_string(count) + ".jpg")))
        << "the count names a file that is there";
    EXPECT_EQ(stored.photographs, count) << "every number up to the count is a photograph, none written twice";
    // A photograph whose file was written but whose count the full disk refused stays, uncounted
    // until the next is numbered after it: one the ended game may leave.
    EXPECT_LE(count, stored.Int("TOTAL_CUSTOMER_PINAVELI") + 1);

    int reported = 0;
    for (const auto& [name, times] : CustomerEnds(data / "analytics" / "events.jsonl")) {
        EXPECT_EQ(times, 1) << name << " reported more than once";
        reported += times;
    }
    EXPECT_LE(reported, stored.Int("TOTAL_CUSTOMER_PINAVELI")) << "no customer reported that is not stored";
    EXPECT_GE(stored.Int("GAME_DAY_PINAVELI"), 2);
}

}  // namespace
