// The autoplayer run as a player would run the game: whole days in a process of its own, the
// stored game read back from its data folder afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "progression/wheel/LuckyWheelScreenController.h"
#include "tests/e2e/PinaveliRun.h"
#include "tests/e2e/StoredGame.h"

namespace {

using E2E::PinaveliRun;
using E2E::StoredGame;
using Testing::ReadFile;
using Testing::TempFolder;

// Rewarded and full-screen advertisements finish by themselves, as in every autoplayed run.
constexpr const char* AUTO_ADS = R"({"sdk": {"ads": {"autoFinish": "watched"}}})";

int CustomersOn(int day) { return day < 3 ? 3 : 5; }

std::vector<int> Ids(const std::string& list) {
    std::vector<int> ids;
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, '_');) ids.push_back(std::stoi(id));
    return ids;
}

class Autoplay : public ::testing::Test {
protected:
    void SetUp() override { settings = folder.Write("settings.json", AUTO_ADS).string(); }

    // The common flags of an autoplayed run on `data` with the test's seed.
    std::vector<std::string> Flags(const std::filesystem::path& data, int days, std::vector<std::string> more = {}) {
        std::vector<std::string> flags{"--data-dir", data.string(), "--seed",     "11",
                                       "--settings", settings,      "--autoplay", std::to_string(days)};
        flags.insert(flags.end(), more.begin(), more.end());
        return flags;
    }

    TempFolder folder{"autoplay"};
    std::string settings;
};

TEST_F(Autoplay, AFreshInstallPlaysTheTutorialAndThreeDaysAndTheSummaryIsWhatIsStored) {
    const std::filesystem::path data = folder / "data";
    PinaveliRun run(folder / "run", Flags(data, 3, {"--screenshot-dir", (folder / "shots").string()}));
    ASSERT_EQ(run.Wait(), 0) << run.Report();
    const nlohmann::json summary = run.Summary();
    ASSERT_TRUE(summary.is_object()) << run.Report();
    const StoredGame stored = StoredGame::Read(data);

    EXPECT_EQ(summary["days"], 3);
    EXPECT_EQ(summary["day"], 3);
    EXPECT_EQ(stored.Int("GAME_DAY_PINAVELI"), 3);
    EXPECT_EQ(stored.Int("CURRENT_CUSTOMER_TODAY_PINAVELI"), 0);
    const int served = CustomersOn(0) + CustomersOn(1) + CustomersOn(2);
    EXPECT_EQ(summary["customers"], served) << "the tutorial customer is the first of day 0";
    EXPECT_EQ(stored.Int("TOTAL_CUSTOMER_PINAVELI"), served);
    EXPECT_EQ(summary["stars3"].get<int>() + summary["stars2"].get<int>(), served);
    EXPECT_EQ(summary["money"], stored.Int("PLAYER_MONEY_PINAVELI"));
    EXPECT_GE(summary["money"].get<int>(), 0);
    // Every coin accounted for: paid for customers, won on the wheel, spent in the shops at the
    // prices shown. A purchase charged twice, or charged without its level, breaks the sum.
    EXPECT_GT(summary["earned"].get<int>(), 0);
    EXPECT_GT(summary["spent"].get<int>(), 0) << "the shop was never used";
    EXPECT_EQ(summary["money"].get<int>(),
              summary["earned"].get<int>() + summary.value("won", 0) - summary["spent"].get<int>());
    EXPECT_EQ(summary["errors"], 0);
    // One photograph and one thumbnail a customer, counted once each.
    EXPECT_EQ(stored.Int("AMOUNT_SAVED_IMAGE_PINAVELI"), served);
    EXPECT_EQ(stored.photographs, served);
    EXPECT_EQ(stored.thumbnails, served);
    // Day 3 is fresh: its five customers and the spares, no one twice.
    const std::vector<int> today = Ids(stored.Str("LIST_CUSTOMER_ID_TODAY_PINAVELI"));
    EXPECT_EQ(today.size(), static_cast<std::size_t>(CustomersOn(3) + 4));
    EXPECT_EQ(std::set<int>(today.begin(), today.end()).size(), today.size());
    for (const int id : today) EXPECT_TRUE(id >= 1 && id <= 12) << id;

    std::set<std::string> screens;
    for (const auto& name : summary["screens"]) screens.insert(name.get<std::string>());
    // The wheel after the first and the last customer of every day; the coins the summary says were
    // won are those the game credited, and are in the money or were spent in the shops.
    int credited = 0;
    const std::string log = run.Errors();
    const std::string prefix = CoreUI::LuckyWheelScreenController::WON_LOG_PREFIX;
    for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
        credited += std::atoi(log.c_str() + at + prefix.size());
    // What was won is in the money through the sum above; the money itself can be below it once
    // the shops have taken their share.
    EXPECT_EQ(summary["won"], credited);
    EXPECT_GE(summary["money"].get<int>() + summary["spent"].get<int>(), credited);
    for (const char* seen : {"HomeScreen", "GameScreen", "NailClean", "NailPolish", "NailPolishPopup", "NailFile",
                             "ChooseNailOptionPopup", "LuckyWheelScreen"})
        EXPECT_TRUE(screens.count(seen)) << seen << " in " << summary["screens"].dump();
    EXPECT_FALSE(std::filesystem::is_empty(folder / "shots"));

    // Nothing played: the stored game as it is.
    PinaveliRun report(folder / "report", Flags(data, 0));
    ASSERT_EQ(report.Wait(), 0) << report.Report();
    const nlohmann::json again = report.Summary();
    EXPECT_EQ(again["days"], 0);
    EXPECT_EQ(again["customers"], 0);
    EXPECT_EQ(again["day"], 3);
    EXPECT_EQ(again["money"], summary["money"]);
    EXPECT_EQ(StoredGame::Read(data).rows, stored.rows) << "reporting changes nothing";
}

// The tutorial's eight steps run through the wheel, the furniture shop and two guided customers. A
// game killed between the tutorial customer's last station and the wheel misses the wheel after her
// and takes the free wall before the furniture step comes round; the tutorial must finish all the
// same.
TEST_F(Autoplay, AFreshInstallFinishesTheTutorialAlsoWhenKilledBeforeTheFirstWheel) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed before the first wheel" : "played through");
        const std::filesystem::path data = folder / (killed ? "killed" : "whole");
        int startCoins = 0;
        if (killed) {
            // She is stored as served, pay owed, once her photograph is written; the wheel follows
            // her grading and pay several seconds of game time later.
            PinaveliRun first(folder / "first", Flags(data, 1));
            bool cut = false;
            while (!cut && first.Running()) {
                cut = StoredGame::Read(data).Int("TOTAL_CUSTOMER_PINAVELI") >= 1;
                if (!cut) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            first.Kill();
            ASSERT_TRUE(cut) << first.Report();
            const StoredGame atKill = StoredGame::Read(data);
            ASSERT_EQ(atKill.Int("TUT_INDEX_PINAVELI", 1), 2) << "the kill came after the wheel";
            startCoins = atKill.Int("PLAYER_MONEY_PINAVELI") + atKill.Int("PENDING_PAY_PINAVELI");
        }
        PinaveliRun run(folder / (killed ? "resumed" : "run"), Flags(data, 2));
        ASSERT_EQ(run.Wait(), 0) << run.Report();
        const nlohmann::json summary = run.Summary();
        ASSERT_TRUE(summary.is_object()) << run.Report();
        const StoredGame stored = StoredGame::Read(data);
        EXPECT_EQ(stored.Int("TUT_INDEX_PINAVELI", 1), 8);
        EXPECT_GE(stored.Int("FURNITURE_WALL_ID_PINAVELI"), 1);
        EXPECT_GE(stored.Int("PLAYER_MONEY_PINAVELI"), 0);
        EXPECT_EQ(summary["money"].get<int>(),
                  startCoins + summary["earned"].get<int>() + summary.value("won", 0) - summary["spent"].get<int>());
    }
}

TEST_F(Autoplay, TwoRunsOfOneDayEndWhereOneRunOfTwoDaysEnds) {
    const std::filesystem::path once = folder / "once", twice = folder / "twice";
    PinaveliRun two(folder / "two", Flags(once, 2));
    PinaveliRun first(folder / "first", Flags(twice, 1));
    ASSERT_EQ(first.Wait(), 0) << first.Report();
    PinaveliRun second(folder / "second", Flags(twice, 1));
    ASSERT_EQ(second.Wait(), 0) << second.Report();
    ASSERT_EQ(two.Wait(), 0) << two.Report();
    const StoredGame a = StoredGame::Read(once), b = StoredGame::Read(twice);
    for (const char* key : {"GAME_DAY_PINAVELI", "CURRENT_CUSTOMER_TODAY_PINAVELI", "TOTAL_CUSTOMER_PINAVELI",
                            "AMOUNT_SAVED_IMAGE_PINAVELI", "TUT_INDEX_PINAVELI"})
        EXPECT_EQ(a.Int(key), b.Int(key)) << key;
    EXPECT_EQ(a.photographs, b.photographs);
    EXPECT_EQ(two.Summary()["customers"],
              first.Summary()["customers"].get<int>() + second.Summary()["customers"].get<int>());
}

TEST_F(Autoplay, ADayKilledAtRandomMomentsAndResumedLosesAndDoublesNothing) {
    const std::filesystem::path data = folder / "data";
    // The tutorial and the first day played whole, then the next day in pieces. The kills fall
    // anywhere in a day as long as the whole first one took, so a slower machine or build (the
    // sanitizers') is cut at the same points of its day.
    const auto dayStart = std::chrono::steady_clock::now();
    PinaveliRun start(folder / "start", Flags(data, 1));
    ASSERT_EQ(start.Wait(), 0) << start.Report();
    const int dayMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - dayStart).count());
    const StoredGame before = StoredGame::Read(data);
    // What the player owns in coins: her money, the pay still owed, and the price of every parlour
    // level she holds (a purchase moves coins into a level at its price; one given for an
    // advertisement adds to it).
    auto levels = [](const StoredGame& g) {
        static constexpr int COSTS[3][6] = {
            {0, 0, 370, 530, 1060, 1700}, {0, 70, 350, 500, 850, 1100}, {0, 110, 350, 590, 1400, 2000}};
        const char* keys[3] = {"FURNITURE_WALL_ID_PINAVELI", "FURNITURE_FLOOR_ID_PINAVELI",
                               "FURNITURE_INTERIOR_ID_PINAVELI"};
        int value = 0;
        for (int track = 0; track < 3; ++track)
            for (int level = 1; level <= std::min(g.Int(keys[track]), 5); ++level) value += COSTS[track][level];
        return value;
    };
    auto coins = [&](const StoredGame& g) {
        return g.Int("PLAYER_MONEY_PINAVELI") + g.Int("PENDING_PAY_PINAVELI") + levels(g);
    };

    // Coins won on the lucky wheel are logged as they are credited; they are no customer's pay.
    int won = 0;
    auto addWon = [&won](const PinaveliRun& run) {
        const std::string log = run.Errors();
        const std::string prefix = CoreUI::LuckyWheelScreenController::WON_LOG_PREFIX;
        for (std::size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1))
            won += std::atoi(log.c_str() + at + prefix.size());
    };
    std::mt19937 moments(20261224);
    int kills = 0;
    int lastCoins = coins(before);
    const int day = before.Int("GAME_DAY_PINAVELI");
    // Resumed until the day is done: a run killed after the day's last station has advanced it.
    for (int attempt = 0; attempt < 60 && StoredGame::Read(data).Int("GAME_DAY_PINAVELI") == day; ++attempt) {
        PinaveliRun piece(folder / ("piece" + std::to_string(attempt)), Flags(data, 1));
        const int waitMs = std::uniform_int_distribution<int>(dayMs / 20, dayMs)(moments);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (piece.Running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!piece.Running()) {
            ASSERT_EQ(piece.Wait(), 0) << piece.Report();
            addWon(piece);
            break;
        }
        piece.Kill();
        addWon(piece);
        ++kills;
        // Whatever the moment, nothing is lost or counted twice: a customer is stored as served in
        // the write that counts her photograph, and coins paid, owed or turned into parlour levels
        // never go down (paying moves the pay owed into the money, at most doubled; buying moves
        // money into a level in the same write). A kill between a photograph's file and its count
        // leaves that file kept and uncounted; the next photograph is numbered after it, so the
        // count may run ahead of the customers by at most one a kill.
        const StoredGame now = StoredGame::Read(data);
        SCOPED_TRACE("after kill " + std::to_string(kills) + " at " + std::to_string(waitMs) + " ms");
        const int served = now.Int("TOTAL_CUSTOMER_PINAVELI") - before.Int("TOTAL_CUSTOMER_PINAVELI");
        const int counted = now.Int("AMOUNT_SAVED_IMAGE_PINAVELI") - before.Int("AMOUNT_SAVED_IMAGE_PINAVELI");
        EXPECT_GE(counted, served);
        EXPECT_LE(counted, served + kills);
        EXPECT_GE(now.photographs - before.photographs, served);
        EXPECT_GE(coins(now), lastCoins);
        lastCoins = coins(now);
    }
    EXPECT_GT(kills, 0) << "the day was never interrupted";
    // The next launch, which plays nothing, hands over a pay still owed.
    PinaveliRun settle(folder / "settle", Flags(data, 0));
    ASSERT_EQ(settle.Wait(), 0) << settle.Report();
    const StoredGame after = StoredGame::Read(data);
    EXPECT_EQ(after.Int("GAME_DAY_PINAVELI"), day + 1);
    const int served = CustomersOn(day);
    EXPECT_EQ(after.Int("TOTAL_CUSTOMER_PINAVELI"), before.Int("TOTAL_CUSTOMER_PINAVELI") + served);
    // One photograph a served customer: a kill before hers was written played her again. A kill
    // between a picture and its count keeps that picture; the replayed customer's comes after it.
    const int photographed = after.Int("AMOUNT_SAVED_IMAGE_PINAVELI") - before.Int("AMOUNT_SAVED_IMAGE_PINAVELI");
    EXPECT_GE(photographed, served);
    EXPECT_LE(photographed, served + kills);
    // Every number up to the count is a file on disk, none written over.
    EXPECT_EQ(after.photographs - before.photographs, photographed);
    // Every pay handed over, each once: a customer pays 260 or 320, twice that as a VIP, and twice
    // again for an advertisement watched, so the day's coins lie between the least and the most.
    // Coins spent on the parlour are in the levels gained (which may also have come for an
    // advertisement), so the money alone is bounded above and money and levels below.
    EXPECT_EQ(after.Int("PENDING_PAY_PINAVELI"), 0);
    const int kept = after.Int("PLAYER_MONEY_PINAVELI") - before.Int("PLAYER_MONEY_PINAVELI") - won;
    const int earned = kept + levels(after) - levels(before);
    EXPECT_GE(earned, served * 260);
    EXPECT_LE(kept, served * 1280);
    EXPECT_EQ(earned % 10, 0) << earned;
}

TEST_F(Autoplay, ARecordedDayReplayedOnAFreshFolderEndsWithTheSameDataAndTheSameLastFrame) {
    const std::string recording = (folder / "day.jsonl").string();
    PinaveliRun played(
        folder / "played",
        Flags(folder / "played-data", 1, {"--record", recording, "--capture", (folder / "played.png").string()}));
    ASSERT_EQ(played.Wait(), 0) << played.Report();
    PinaveliRun replayed(folder / "replayed",
                         {"--data-dir", (folder / "replayed-data").string(), "--settings", settings, "--replay",
                          recording, "--capture", (folder / "replayed.png").string()});
    ASSERT_EQ(replayed.Wait(), 0) << replayed.Report();

    const StoredGame a = StoredGame::Read(folder / "played-data"), b = StoredGame::Read(folder / "replayed-data");
    EXPECT_GT(a.Int("TOTAL_CUSTOMER_PINAVELI"), 0);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.photographs, b.photographs);
    const std::string frame = ReadFile(folder / "played.png");
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(frame == ReadFile(folder / "replayed.png")) << "the last frames differ";
}

}  // namespace
