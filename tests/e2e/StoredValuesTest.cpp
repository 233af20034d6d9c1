// A parlour whose store holds values the game never writes, played for a day by the real
// executable: every bad value is reported once and replaced, nothing wraps, the photographs the
// player already has stay as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "tests/e2e/PinaveliRun.h"
#include "tests/e2e/StoredGame.h"

namespace {

using E2E::PinaveliRun;
using E2E::StoredGame;
using Testing::ReadFile;
using Testing::TempFolder;
using Value = std::variant<int, std::string>;

constexpr const char* AUTO_ADS = R"({"sdk": {"ads": {"autoFinish": "watched"}}})";

// One key of the store with the value put there before the game starts. A row written with two
// initialisers counts as bad; only a reachable value needs the explicit false.
struct Row {
    const char* key;
    Value value;
    bool bad = true;  // false: a value the game can reach itself, played without a word
};

// One test case: the name becomes part of the test's name, and the rows are the whole content of
// the store at the start.
struct BadStore {
    const char* name;
    std::vector<Row> rows;
};

// Each case fills many keys at once; a day of play then reads every one of them.
const BadStore CASES[] = {
    {"Negative",
     {{"GAME_DAY_PINAVELI", -1},
      {"TOTAL_CUSTOMER_PINAVELI", -10},
      {"CURRENT_CUSTOMER_TODAY_PINAVELI", -1},
      {"AMOUNT_SAVED_IMAGE_PINAVELI", -1},
      {"TUT_INDEX_PINAVELI", -1},
      {"FURNITURE_WALL_ID_PINAVELI", -1},
      {"FURNITURE_FLOOR_ID_PINAVELI", -1},
      {"FURNITURE_INTERIOR_ID_PINAVELI", -1},
      {"PLAYER_MONEY_PINAVELI", -500},
      {"PENDING_PAY_PINAVELI", -50},
      {"CURRENT_FORM_ID_PINAVELI", -1},
      {"CURRENT_FILE_ID_PINAVELI", -1},
      {"CURRENT_DRILL_ID_PINAVELI", -1},
      {"af_inters_displayed_times", -1},
      {"LIST_CUSTOMER_ID_TODAY_PINAVELI", std::string("garbage")}}},
    {"TooLarge",
     {{"CURRENT_CUSTOMER_TODAY_PINAVELI", 99},
      {"TUT_INDEX_PINAVELI", 9},
      {"FURNITURE_WALL_ID_PINAVELI", 99},
      {"FURNITURE_FLOOR_ID_PINAVELI", 6},
      {"FURNITURE_INTERIOR_ID_PINAVELI", 99},
      {"CURRENT_FORM_ID_PINAVELI", 99},
      {"CURRENT_FILE_ID_PINAVELI", 5},  // in the catalogue, never bought
      {"CURRENT_DRILL_ID_PINAVELI", 99},
      {"LIST_CUSTOMER_ID_TODAY_PINAVELI", std::string("")}}},
    // Counters at the top: played on, they stay there instead of wrapping to a negative.
    {"Largest",
     {{"GAME_DAY_PINAVELI", INT_MAX - 1, false},
      {"TOTAL_CUSTOMER_PINAVELI", INT_MAX, false},
      {"AMOUNT_SAVED_IMAGE_PINAVELI", INT_MAX - 1, false},
      {"af_inters_displayed_times", INT_MAX, false},
      {"PLAYER_MONEY_PINAVELI", INT_MAX, false},
      {"TUT_INDEX_PINAVELI", INT_MIN},
      {"LIST_CUSTOMER_ID_TODAY_PINAVELI", std::string("___")}}},
    {"TextInNumbers",
     {{"GAME_DAY_PINAVELI", std::string("3")},
      {"TOTAL_CUSTOMER_PINAVELI", std::string("x")},
      {"TUT_INDEX_PINAVELI", std::string("100")},
      {"PLAYER_MONEY_PINAVELI", std::string("12")},
      {"AMOUNT_SAVED_IMAGE_PINAVELI", std::string("7")}}},
};

// The keys whose values are checked after the day, with the range each can hold.
struct Range {
    // Both bounds are inclusive.
    const char* key;
    int min, max;
};
// The ranges hold for the end state of every case, whatever was seeded. TUT_INDEX_PINAVELI starts
// as -1, 9, INT_MIN or the text "100" and must end between 1 and 8 if the store still has it.
constexpr Range RANGES[] = {
    {"GAME_DAY_PINAVELI", 0, INT_MAX},
    {"TOTAL_CUSTOMER_PINAVELI", 0, INT_MAX},
    {"CURRENT_CUSTOMER_TODAY_PINAVELI", 0, 4},
    {"AMOUNT_SAVED_IMAGE_PINAVELI", 0, INT_MAX},
    {"TUT_INDEX_PINAVELI", 1, 8},
    {"FURNITURE_WALL_ID_PINAVELI", 0, 5},
    {"FURNITURE_FLOOR_ID_PINAVELI", 0, 5},
    {"FURNITURE_INTERIOR_ID_PINAVELI", 0, 5},
    {"PLAYER_MONEY_PINAVELI", 0, INT_MAX},
    {"PENDING_PAY_PINAVELI", 0, INT_MAX},
    {"CURRENT_FORM_ID_PINAVELI", 1, 9},
    {"CURRENT_FILE_ID_PINAVELI", 1, 8},
    {"CURRENT_DRILL_ID_PINAVELI", 1, 7},
    {"af_inters_displayed_times", 0, INT_MAX},
};

// Writes the store by plain SQL, so values can go in that the game would not write. It returns
// void because the ASSERT macros leave the function with a bare return.
void Seed(const std::filesystem::path& file, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // There is no IF NOT EXISTS, so the file must be new; a store that already has the table fails
    // here.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, int INTEGER, str TEXT)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr), SQLITE_OK);
    for (const Row& row : rows) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long the string lives.
        sqlite3_bind_text(insert, 1, row.key, -1, SQLITE_TRANSIENT);
        // A row fills either the int or the str column and sets the other to null. Both are bound
        // each time because sqlite3_reset keeps old bindings: a number after a text would
        // otherwise carry that text along.
        if (const int* number = std::get_if<int>(&row.value)) {
            sqlite3_bind_int(insert, 2, *number);
            sqlite3_bind_null(insert, 3);
        } else {
            sqlite3_bind_null(insert, 2);
            sqlite3_bind_text(insert, 3, std::get<std::string>(row.value).c_str(), -1, SQLITE_TRANSIENT);
        }
        // An EXPECT rather than an ASSERT, so a failed row still lets the loop reach the finalize
        // and close below.
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << row.key;
        sqlite3_reset(insert);
    }
    // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is still open,
    // and the game is about to open this file itself.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int CountMatches(const std::string& text, const std::string& needle) {
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

class BadStoredValues : public ::testing::TestWithParam<BadStore> {};

// Seeds the store and three photographs, lets the autoplayer play one day, then checks the
// warnings, the stored values and the screenshot folder in turn.
TEST_P(BadStoredValues, APlayedDayReportsEachOnceStoresNothingOutOfRangeAndKeepsThePhotographs) {
    const BadStore& c = GetParam();
    TempFolder folder{"bad-values"};
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    Seed(data / "prefs.db", c.rows);
    // The player's photographs from before: never written over, whatever the count says.
    std::vector<std::filesystem::path> photographs;
    // The gap from 3 to 6 is deliberate for the checks below: a new photograph numbered 4 would
    // show that numbering did not go on from the highest file.
    for (int id : {1, 2, 7})
        photographs.push_back(folder.Write("data/Screenshots/screenshot_" + std::to_string(id) + ".jpg",
                                           "the player's photograph " + std::to_string(id)));

    PinaveliRun run(folder / "run", {"--data-dir", data.string(), "--seed", "5", "--settings",
                                     folder.Write("settings.json", AUTO_ADS).string(), "--autoplay", "1"});
    ASSERT_EQ(run.Wait(), 0) << run.Report();
    const std::string errors = run.Errors();
    // These are the words the undefined behaviour and address sanitizers print. The first can
    // report and let the program run on, so an exit status of 0 alone would not rule it out.
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << run.Report();
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << run.Report();
    EXPECT_EQ(run.Summary().value("errors", -1), 0) << run.Report();

    // The closing quote in the searched text keeps a key from matching a longer one.
    // GAME_DAY_PINAVELI at -1 must be named exactly once, at INT_MAX - 1 not at all.
    for (const Row& row : c.rows)
        EXPECT_EQ(CountMatches(errors, std::string("key '") + row.key + "'"), row.bad ? 1 : 0)
            << row.key << (row.bad ? ": one warning naming it\n" : ": a reachable value, never reported\n")
            << run.Report();

    const StoredGame stored = StoredGame::Read(data);
    for (const Range& range : RANGES) {
        const auto it = stored.rows.find(range.key);
        // A key that is not in the store after the day has no value to check.
        if (it == stored.rows.end()) continue;
        // The row's text form ends in '|' when no string follows the number, so a seeded text such
        // as "12" must have been replaced by a number, not merely read as one.
        EXPECT_EQ(it->second.back(), '|') << range.key << " holds a text: " << it->second;
        const int value = stored.Int(range.key);
        EXPECT_GE(value, range.min) << range.key;
        EXPECT_LE(value, range.max) << range.key;
    }
    // Tighter than the fixed range above, since the limit depends on the day: on day 2 the index
    // may be 0 to 2, from day 3 on 0 to 4.
    EXPECT_LT(stored.Int("CURRENT_CUSTOMER_TODAY_PINAVELI"),
              stored.Int("GAME_DAY_PINAVELI") < 3 ? 3 : 5);
    EXPECT_GT(stored.Int("TOTAL_CUSTOMER_PINAVELI"), 0) << "the day was played";

    // Positions 0, 1 and 2 stand for the numbers 1, 2 and 7, in the order they were written.
    for (std::size_t i = 0; i < photographs.size(); ++i)
        EXPECT_EQ(ReadFile(photographs[i]), "the player's photograph " + std::to_string(i == 2 ? 7 : i + 1))
            << photographs[i];
    // New photographs come after the highest one there, or at the very top of the count.
    for (const auto& entry : std::filesystem::directory_iterator(data / "Screenshots")) {
        // The match refers into the string it was made from, so the file name is kept in a
        // variable instead of being matched as a temporary.
        std::smatch id;
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(std::regex_match(name, id, std::regex(R"(screenshot_(\d+)\.jpg)"))) << name;
        // Read as long long so that a number just past INT_MAX still parses and fails the check
        // below by name, where std::stoi would throw.
        const long long number = std::stoll(id[1]);
        EXPECT_TRUE(number == 1 || number == 2 || number >= 7) << name;
        EXPECT_LE(number, INT_MAX) << name;
    }
    // Three were there before the run, so a fourth proves that the day added at least one.
    EXPECT_GT(stored.photographs, 3) << "the day's customers were photographed";
}

// GoogleTest accepts only letters, digits and underscores in these names, which a new case's name
// must keep to; each name must also be unique.
INSTANTIATE_TEST_SUITE_P(Cases, BadStoredValues, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
