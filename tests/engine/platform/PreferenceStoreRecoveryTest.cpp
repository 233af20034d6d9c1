// The store's promises under abuse: a process killed between writes, and files that are not stores.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <random>
#include <regex>
#include <set>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::PreferenceStore;
using Testing::LogCapture;
using Testing::ReadFile;
using Testing::TempFolder;

std::string Junk(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// The child writes numbered keys as fast as it can and, after each setter has returned, tells
// the parent the number through a pipe. Whatever number reached the parent was a finished write.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::OpenSqlite(file);
    if (!store) _exit(3);
    for (std::int32_t i = 0;; ++i) {
        store->SetInt("int_" + std::to_string(i), i * 7);
        store->SetString("str_" + std::to_string(i), "value " + std::to_string(i));
        store->SetInt("PLAYER_MONEY_PINAVELI", i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(PreferenceStoreKilledWriter, EveryWriteThatReturnedSurvivesSigkill) {
    TempFolder folder{"killed"};
    const std::filesystem::path file = folder / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(file, fds[1]);
    }
    close(fds[1]);

    // Let a few hundred writes through, then kill the writer wherever it happens to be.
    std::vector<std::int32_t> reported;
    while (reported.size() < 400) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) break;
        std::int32_t n = 0;
        if (read(fds[0], &n, sizeof n) != sizeof n) break;
        reported.push_back(n);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    // Reports still in the pipe were sent after their writes returned too.
    for (std::int32_t n = 0; read(fds[0], &n, sizeof n) == sizeof n;) reported.push_back(n);
    close(fds[0]);
    ASSERT_GE(reported.size(), 400u);

    LogCapture log;
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    for (const std::int32_t i : reported) {
        ASSERT_EQ(store->GetInt("int_" + std::to_string(i), -1), i * 7) << "write " << i;
        ASSERT_EQ(store->GetString("str_" + std::to_string(i)), "value " + std::to_string(i)) << "write " << i;
    }
    EXPECT_GE(store->GetInt("PLAYER_MONEY_PINAVELI"), reported.back());
}

// A customer served and her pay owed, then the pay handed over: two writes of two values each. Killed
// anywhere, the file must hold both values of a write or neither, so money plus pay owed always
// equals the pay of every customer counted.
[[noreturn]] void ServeAndPayUntilKilled(const std::filesystem::path& file, int reportFd) {
    auto store = PreferenceStore::OpenSqlite(file);
    if (!store) _exit(3);
    for (std::int32_t i = 1;; ++i) {
        const PreferenceStore::Write served[] = {{"CURRENT_CUSTOMER_TODAY_PINAVELI", i}, {"PENDING_PAY_PINAVELI", 320}};
        store->SetMany(served);
        const PreferenceStore::Write paid[] = {{"PLAYER_MONEY_PINAVELI", 320 * i}, {"PENDING_PAY_PINAVELI", 0}};
        store->SetMany(paid);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST(PreferenceStoreKilledWriter, ValuesWrittenTogetherSurviveSigkillTogether) {
    TempFolder folder{"killed-together"};
    const std::filesystem::path file = folder / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        ServeAndPayUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    std::int32_t last = 0;
    for (int reports = 0; reports < 300; ++reports) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) break;
        if (read(fds[0], &last, sizeof last) != sizeof last) break;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
    close(fds[0]);
    ASSERT_GE(last, 300);

    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    const int count = store->GetInt("CURRENT_CUSTOMER_TODAY_PINAVELI");
    EXPECT_GE(count, last);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI") + store->GetInt("PENDING_PAY_PINAVELI"), 320 * count);
}

// Files left where the store should be. Each is moved aside and replaced by a fresh store.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

void MakeGarbage(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << Junk(5000, 1);
    std::ofstream(file.string() + "-wal", std::ios::binary) << Junk(700, 2);
}

void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES('a', x'00');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// A real store whose table pages were overwritten: the header still says SQLite.
void MakeDamagedStore(const std::filesystem::path& file) {
    {
        auto store = PreferenceStore::OpenSqlite(file);
        for (int i = 0; i < 300; ++i) store->SetString("key_" + std::to_string(i), std::string(200, 'x'));
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    bytes.replace(4096, 8192, Junk(8192, 3));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class PreferenceStoreBadFile : public testing::TestWithParam<BadFile> {};

TEST_P(PreferenceStoreBadFile, IsMovedAsideWithOneErrorAndAFreshStoreStarts) {
    TempFolder folder{"badfile"};
    const std::filesystem::path file = folder / "prefs.db";
    GetParam().make(file);
    const std::string original = ReadFile(file);
    const bool hadLog = std::filesystem::exists(file.string() + "-wal");

    std::unique_ptr<PreferenceStore> store;
    {
        LogCapture log;
        store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    }
    EXPECT_FALSE(store->HasKey("key_1"));
    EXPECT_FALSE(store->HasKey("a"));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.db\.corrupt-\d+)")))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == original) << "the file moved aside keeps its bytes";
    if (hadLog) {
        EXPECT_TRUE(std::filesystem::exists(aside[0].string() + "-wal")) << "the log goes with its file";
    }

    store->SetInt("PLAYER_MONEY_PINAVELI", 10);
    store.reset();
    LogCapture log;
    store = PreferenceStore::OpenSqlite(file);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 10);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreBadFile,
                         testing::Values(BadFile{"Garbage", MakeGarbage}, BadFile{"ForeignTable", MakeForeignDatabase},
                                         BadFile{"DamagedPages", MakeDamagedStore}),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// A store that lost its last page (a copy cut short, a write the disk dropped): the file fails its
// check, but the rows on the other pages are the player's progress.
TEST(PreferenceStoreTruncated, KeepsEveryRowThatStillReadsInTheFreshStore) {
    TempFolder folder{"truncated"};
    const std::filesystem::path file = folder / "prefs.db";
    auto keyOf = [](int i) { return "KEY_" + std::to_string(i) + "_PINAVELI"; };
    auto textOf = [](int i) { return "design " + std::to_string(i) + std::string(60, '*'); };
    constexpr int KEYS = 100;
    {
        auto store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < KEYS; ++i) {
            if (i % 2)
                store->SetInt(keyOf(i), i * 7);
            else
                store->SetString(keyOf(i), textOf(i));
        }
    }  // closing folds the log into the file
    std::string bytes = ReadFile(file);
    ASSERT_EQ(bytes.size() % 4096, 0u);
    ASSERT_GE(bytes.size(), 4 * 4096u);
    // The rows that go with the last page: SQLite's own page statistics say how many it holds.
    int lost = -1;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        const std::string sql =
            "SELECT coalesce(sum(ncell), 0) FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' "
            "AND pageno = " +
            std::to_string(bytes.size() / 4096);
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        lost = sqlite3_column_int(statement, 0);
        EXPECT_GT(lost, 0) << "the last page must hold rows for this to show anything";
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    bytes.resize(bytes.size() - 4096);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    auto readBack = [&](PreferenceStore& store) {
        int kept = 0;
        for (int i = 0; i < KEYS; ++i) {
            if (!store.HasKey(keyOf(i))) continue;
            ++kept;
            if (i % 2)
                EXPECT_EQ(store.GetInt(keyOf(i), -1), i * 7) << keyOf(i);
            else
                EXPECT_EQ(store.GetString(keyOf(i)), textOf(i)) << keyOf(i);
        }
        return kept;
    };
    std::unique_ptr<PreferenceStore> store;
    int kept = 0;
    {
        LogCapture log;
        store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        kept = readBack(*store);
        EXPECT_EQ(kept, KEYS - lost) << "every row but those of the lost page";
        std::smatch count;
        ASSERT_TRUE(std::regex_search(log.errors[0], count, std::regex(R"((\d+) of its rows)"))) << log.errors[0];
        EXPECT_EQ(std::stoi(count[1]), kept) << log.errors[0];
        EXPECT_NE(log.errors[0].find(".corrupt-"), std::string::npos) << "and says where the old file went";
    }

    // The kept rows are in the new file, not only in memory.
    store.reset();
    LogCapture log;
    store = PreferenceStore::OpenSqlite(file);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(readBack(*store), kept);
}

TEST(PreferenceStoreEmptyFile, IsAFreshStoreNotACorruptOne) {
    TempFolder folder{"emptyfile"};
    const std::filesystem::path file = folder.Write("prefs.db", "");
    LogCapture log;
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.errors.empty());
    store->SetInt("a", 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()), 3)
        << "prefs.db with its -wal and -shm, nothing moved aside";
}

}  // namespace
