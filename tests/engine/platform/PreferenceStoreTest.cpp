/*
 * Checks what a preference store promises its callers, first on an in-memory and an SQLite store
 * alike, then on the SQLite one alone. The shared tests take their store from a factory passed as
 * the test parameter, so both kinds answer the same assertions. The SQLite tests mostly write
 * through one store, close it, and open the same path again, which makes the file the source of
 * what is read back. Where a disk failure or an odd row is needed, a raw SQLite connection to that
 * file supplies it. Log lines are captured and counted, since how often a problem is reported is
 * part of the promise.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <functional>

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::PreferenceStore;
using Testing::LogCapture;
using Testing::TempFolder;
using namespace std::string_literals;

// The behaviour every store shares, run on both kinds.
struct StoreKind {
    const char* name;
    // Gets the test's folder whether or not the store needs one; the in-memory factory ignores it.
    std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

// Member order matters here: the folder is built before the factory uses it, and the store is
// destroyed before the folder it may have a file in.
class AnyPreferenceStore : public testing::TestWithParam<StoreKind> {
protected:
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store = GetParam().open(folder);
};

TEST_P(AnyPreferenceStore, MissingKeysAndKeysOfTheOtherKindReadAsTheDefault) {
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 0);
    EXPECT_EQ(store->GetInt("SOUND_PINAVELI", 1), 1);
    EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "1_2_10_3_4_5_6"), "1_2_10_3_4_5_6");
    EXPECT_FALSE(store->HasKey("PLAYER_MONEY_PINAVELI"));

    store->SetInt("number", 7);
    store->SetString("text", "4_11_9");
    // Nothing is converted between kinds: the number 7 does not read as "7", yet HasKey still
    // finds the key.
    EXPECT_EQ(store->GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_TRUE(store->HasKey("text"));
}

TEST_P(AnyPreferenceStore, ASetterReplacesTheValueAndItsKind) {
    store->SetInt("key", 3);
    store->SetString("key", "now text");
    EXPECT_EQ(store->GetString("key"), "now text");
    // Getting 99 rather than 3 shows that the old number is gone, not hidden behind the text.
    EXPECT_EQ(store->GetInt("key", 99), 99);
    store->SetInt("key", -5);
    EXPECT_EQ(store->GetInt("key"), -5);
    EXPECT_EQ(store->GetString("key", "none"), "none");
}

TEST_P(AnyPreferenceStore, DeletesForgetKeys) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);
    store->DeleteKey("a");
    // Deleting a key that was never stored must be harmless.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 42), 42);
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_P(AnyPreferenceStore, SetManyWritesEveryValueOfEitherKind) {
    // Stored beforehand so the batch has to replace a value (100 becomes 420) as well as add new
    // ones.
    store->SetInt("PLAYER_MONEY_PINAVELI", 100);
    const PreferenceStore::Write writes[] = {
        {"PLAYER_MONEY_PINAVELI", 420},
        {"LIST_CUSTOMER_ID_TODAY_PINAVELI", "3_4_5"s},
        {"PENDING_PAY_PINAVELI", 0},
    };
    store->SetMany(writes);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 420);
    EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "3_4_5");
    // Asked with HasKey because GetInt would return 0 for a missing key too.
    EXPECT_TRUE(store->HasKey("PENDING_PAY_PINAVELI"));
    // An empty batch is allowed and leaves the stored values alone.
    store->SetMany({});
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 420);
}

// The name of each kind becomes the suffix of its test names, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, AnyPreferenceStore,
    testing::Values(StoreKind{"InMemory", [](const TempFolder&) { return PreferenceStore::InMemory(); }},
                    StoreKind{"Sqlite",
                              [](const TempFolder& f) { return PreferenceStore::OpenSqlite(f / "prefs.db"); }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

class SqliteStore : public testing::Test {
protected:
    TempFolder folder{"prefs"};
    // No test here creates the two inner folders, so a successful open also shows that missing
    // parents are made.
    std::filesystem::path file = folder / "nested" / "data" / "prefs.db";
};

TEST_F(SqliteStore, EverythingWrittenIsThereAfterAReopen) {
    // The s suffix keeps the length, so the text runs on past the nul; a plain literal would be
    // cut there. The quotes would break any SQL the value was pasted into.
    const std::string awkward = "quote ' \" semicolon; ünïcödé 🌸 nul\0inside"s;
    {
        auto store = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(store, nullptr);
        store->SetInt("PLAYER_MONEY_PINAVELI", 1250);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "2_10_3_4_5_6");
        store->SetString("empty", "");
        store->SetString("awkward", awkward);
        store->SetInt("became text", 1);
        store->SetString("became text", "yes");
        store->SetInt("deleted", 5);
        store->DeleteKey("deleted");
    }
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 1250);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "2_10_3_4_5_6");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty string is a stored value: it comes back as "" and not as the default.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("awkward"), awkward);
    EXPECT_EQ(store->GetString("became text"), "yes");
    EXPECT_EQ(store->GetInt("became text", -1), -1);
    EXPECT_FALSE(store->HasKey("deleted"));
}

// Rows we never write (another tool, an older build): each is dropped with one warning naming its
// key, and every other row still loads.
TEST_F(SqliteStore, RowsOfAnUnexpectedKindAreDroppedWithOneWarningEach) {
    { ASSERT_NE(PreferenceStore::OpenSqlite(file), nullptr); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Each row gives the key, the number column and the text column. The first two rows are well
    // formed and must load; the other five are not, such as 9000000000, which is beyond the
    // 2147483647 an int can hold.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('PLAYER_MONEY_PINAVELI', 300, NULL);"
                           "INSERT INTO prefs VALUES('name', NULL, 'Mia');"
                           "INSERT INTO prefs VALUES('real', 2.5, NULL);"
                           "INSERT INTO prefs VALUES('nothing', NULL, NULL);"
                           "INSERT INTO prefs VALUES('text in int', 'seven', NULL);"
                           "INSERT INTO prefs VALUES('blob', x'0102', NULL);"
                           "INSERT INTO prefs VALUES('huge', 9000000000, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 300);
    EXPECT_EQ(store->GetString("name"), "Mia");
    EXPECT_TRUE(log.errors.empty());
    const char* dropped[] = {"real", "nothing", "text in int", "blob", "huge"};
    ASSERT_EQ(log.warnings.size(), std::size(dropped));
    for (const char* key : dropped) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        int mentions = 0;
        // The comparison adds 0 or 1, so this counts lines that name the key. The quotes around it
        // keep a short key such as real from matching inside other words.
        for (const std::string& line : log.warnings) mentions += line.find("'"s + key + "'") != std::string::npos;
        EXPECT_EQ(mentions, 1) << key;
    }
}

TEST_F(SqliteStore, DeleteAllReachesTheFile) {
    {
        auto store = PreferenceStore::OpenSqlite(file);
        store->SetInt("a", 1);
        store->SetString("b", "x");
        store->DeleteAll();
        // Written after the wipe, so it must survive the reopen while the earlier keys stay gone.
        store->SetInt("after", 2);
    }
    auto store = PreferenceStore::OpenSqlite(file);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("after"), 2);
}

TEST_F(SqliteStore, OpensNothingWhenItsFolderCannotExist) {
    LogCapture log;
    // A plain file takes the place of the parent folder, so no folder can be made at that path.
    folder.Write("a file", "not a folder");
    EXPECT_EQ(PreferenceStore::OpenSqlite(folder / "a file" / "prefs.db"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("a file"), std::string::npos) << log.errors[0];
}

// While another connection holds the write lock every write fails, as on a full or read-only
// disk: the session keeps the values, and they reach the file with the next write that succeeds.
TEST_F(SqliteStore, AFailedWriteIsLoggedKeptAndSavedLater) {
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("before", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Taking this lock also requires that the store left no write transaction open after its last
    // setter.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->SetInt("PLAYER_MONEY_PINAVELI", 300);
        store->SetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "3_4");
        ASSERT_EQ(log.errors.size(), 2u);
        EXPECT_NE(log.errors[0].find("'PLAYER_MONEY_PINAVELI'"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[1].find("'LIST_CUSTOMER_ID_TODAY_PINAVELI'"), std::string::npos) << log.errors[1];
        // The getters answer with the new values although the file has refused them.
        EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 300);
        EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "3_4");
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The lock is gone, so this unrelated write succeeds and must carry the two refused values
    // with it.
    store->SetInt("after", 2);
    // Closed before reopening, so the values below come from the file and not from this session's
    // memory.
    store.reset();
    store = PreferenceStore::OpenSqlite(file);
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 300);
    EXPECT_EQ(store->GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI"), "3_4");
    EXPECT_EQ(store->GetInt("after"), 2);
}

// Values written together are one commit: they reach the file together, and when the disk refuses
// them they are kept together, reported once, and saved together with the next write that succeeds.
TEST_F(SqliteStore, ValuesWrittenTogetherAreSavedAndRetriedTogether) {
    auto store = PreferenceStore::OpenSqlite(file);
    ASSERT_NE(store, nullptr);
    const PreferenceStore::Write served[] = {{"CURRENT_CUSTOMER_TODAY_PINAVELI", 2}, {"PENDING_PAY_PINAVELI", 320}};
    EXPECT_TRUE(store->SetMany(served));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        const PreferenceStore::Write paid[] = {{"PLAYER_MONEY_PINAVELI", 320}, {"PENDING_PAY_PINAVELI", 0}};
        EXPECT_FALSE(store->SetMany(paid)) << "the caller hears that the disk refused them";
        // One error for the whole batch, naming both keys in the order they were passed.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("'PLAYER_MONEY_PINAVELI', 'PENDING_PAY_PINAVELI'"), std::string::npos)
            << log.errors[0];
        EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 320);
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(store->GetInt("PENDING_PAY_PINAVELI", -1), 0);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        // What the file holds now: the refused pair reached it neither in part nor in whole.
        auto reader = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(reader, nullptr);
        // Still the 320 of the first batch, with no money beside it: the state before the refused
        // pair.
        EXPECT_EQ(reader->GetInt("PENDING_PAY_PINAVELI"), 320);
        EXPECT_FALSE(reader->HasKey("PLAYER_MONEY_PINAVELI"));
    }

    // Flushed (as the app goes to the background) with no write of its own: the pair is stored.
    EXPECT_TRUE(store->Flush());
    {
        // A fresh store is opened while the writer is still open, so it shows what Flush put in
        // the file rather than what closing would.
        auto reader = PreferenceStore::OpenSqlite(file);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->GetInt("PLAYER_MONEY_PINAVELI"), 320);
        EXPECT_EQ(reader->GetInt("PENDING_PAY_PINAVELI", -1), 0);
    }
    // One more write after the flush must leave the saved pair as it was.
    store->SetInt("after", 1);
    store.reset();
    store = PreferenceStore::OpenSqlite(file);
    EXPECT_EQ(store->GetInt("CURRENT_CUSTOMER_TODAY_PINAVELI"), 2);
    EXPECT_EQ(store->GetInt("PLAYER_MONEY_PINAVELI"), 320);
    EXPECT_EQ(store->GetInt("PENDING_PAY_PINAVELI", -1), 0);
}

}  // namespace
