/*
 * Follows a customer through the controller: her request is set, she is accepted, play starts, and
 * she is stored as served. The tests share the fixture's controller, its database and the
 * preference store under it, and read the outcome back from these. What the controller asks of the
 * screens and the event log is caught by callbacks in GameFlowHooks, which have to be installed
 * before the call under test. The table loops reuse one controller, so a row first puts back the
 * state that the row before it changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <span>
#include <sstream>
#include <vector>

#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "tests/core/game/GameFixture.h"
#include "tests/support/LogCapture.h"

// The sequencer is built on top of the flow; GameController only asks whether it is there and shown,
// so a bare behaviour stands in for it here.
namespace GamePlay {
class GamePlayController : public Engine::Behaviour {};
}  // namespace GamePlay

namespace GameTest {
namespace {

using GamePlay::CustomerRequestType;

// The step lies between day 2 and day 3. The SaveData cases further down depend on it: the third
// customer ends day 1, while day 3 needs a fifth.
TEST(CustomersPerDayTest, ThreeCustomersOnDaysZeroToTwoThenFive) {
    const std::pair<int, int> dayThenCustomers[] = {{0, 3}, {1, 3}, {2, 3}, {3, 5}, {4, 5}, {30, 5}};
    for (auto [day, customers] : dayThenCustomers)
        EXPECT_EQ(GameController::GetAmountCustomerByDay(day), customers) << "day " << day;
}

using GameControllerTest = GameFixture;

TEST_F(GameControllerTest, StartsWithEmptyRecordsAndTheSpecialStencilPairs) {
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_FALSE(game->gamePlayController);
    EXPECT_EQ(game->customerData.so, nullptr);
    EXPECT_EQ(game->customerData.request.type, CustomerRequestType::None);
    EXPECT_FALSE(game->isLastCustomerToday);
    // The two lists pair up by position: 21 goes with 4, 22 with 11, and so on. Colour 2 belongs
    // to both 24 and 25, so a colour alone does not identify a stencil.
    EXPECT_EQ(game->lstSpecialStencilsID, (std::vector<std::int32_t>{21, 22, 23, 24, 25}));
    EXPECT_EQ(game->lstSpecialStencilColorID, (std::vector<std::int32_t>{4, 11, 7, 2, 2}));
}

TEST_F(GameControllerTest, AcceptingACustomerMarksHerNewItemAndMovesTheAlternation) {
    struct Case {
        const char* name;
        bool isVip;
        // For a regular customer the flag flips at a total of 5 but is set to 1 at totals 0 and 1;
        // a VIP leaves it as it was. The row with total 1 and flag 1 is the one that tells setting
        // from flipping, because from 0 both give 1.
        int totalCustomer, flagBefore;
        GamePlay::CustomerRequestData request;
        int flagAfter;
        const char* markedKey;  // the used-item mark set, or null for none
    };
    const Case cases[] = {
        {"VIP keeps flag 0", true, 5, 0, {CustomerRequestType::None, -1}, 0, nullptr},
        {"VIP keeps flag 1", true, 5, 1, {CustomerRequestType::None, -1}, 1, nullptr},
        {"first after tutorial", false, 1, 0, {CustomerRequestType::Color, 2}, 1, "USED_POWDER_2"},
        {"total 1 with flag 1 still sets 1", false, 1, 1, {CustomerRequestType::Stencil, 3}, 1, nullptr},
        {"total 0", false, 0, 0, {CustomerRequestType::Shape, -1}, 1, nullptr},
        {"flips 1 to 0", false, 5, 1, {CustomerRequestType::Shape, 4}, 0, "USED_SHAPE_4"},
        {"flips 0 to 1", false, 5, 0, {CustomerRequestType::Marble, 3}, 1, nullptr},
        {"VIP still marks her shape", true, 5, 0, {CustomerRequestType::Shape, 6}, 0, "USED_SHAPE_6"},
        {"no particular powder", false, 5, 0, {CustomerRequestType::Color, 0}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the marks of earlier rows, which the key scan below would otherwise find. It has
        // to come before the setters, or it would wipe their values too.
        store->DeleteAll();
        db->SetTotalCustomer(c.totalCustomer);
        db->SetOddOrEventRequest(c.flagBefore);
        const auto so = Customer(7, c.isVip);
        game->customerData = {so, c.request};

        game->CustomerRequestCompleted();

        EXPECT_EQ(db->GetOddOrEventRequest(), c.flagAfter);
        // Looks under both prefixes, from id 0 up to the larger catalogue, so a mark with the
        // wrong prefix or number is noticed as well as an absent one.
        for (const char* key : {"USED_SHAPE_", "USED_POWDER_"})
            for (int id = 0; id <= std::max(CONFIG::AMOUNT_NAIL, CONFIG::AMOUNT_NORMAL_POWDER_COLOR); ++id) {
                const std::string full = key + std::to_string(id);
                // The null check comes first because comparing a string with a null pointer is
                // undefined.
                EXPECT_EQ(store->HasKey(full), c.markedKey && full == c.markedKey) << full;
            }
        // Accepting her copies the whole record, customer and request, into the previous one, for
        // VIPs as well.
        EXPECT_EQ(game->prevCustomerData.so, so);
        EXPECT_EQ(game->prevCustomerData.request.type, c.request.type);
        EXPECT_EQ(game->prevCustomerData.request.id, c.request.id);
    }
}

// Valid ids run from 1 to the catalogue's size, both included. An id outside that range must leave
// the earlier request whole, neither its type nor its id replaced.
TEST_F(GameControllerTest, RequestSettersIgnoreIdsOutsideTheirCatalogue) {
    struct Case {
        std::function<void(int)> set;
        CustomerRequestType type;
        int last;
    };
    const Case cases[] = {
        {[&](int id) { game->SetStencilRequest(id); }, CustomerRequestType::Stencil, CONFIG::AMOUNT_STENCILS},
        {[&](int id) { game->SetAccessoryRequest(id); }, CustomerRequestType::Accessory, CONFIG::AMOUNT_ACCESSORIES},
        {[&](int id) { game->SetMarbleRequest(id); }, CustomerRequestType::Marble, CONFIG::AMOUNT_MARBLE}};
    for (const Case& c : cases) {
        const std::array<int, 3> outsideIds{0, -1, c.last + 1};
        for (int outside : outsideIds) {
            // Shape is the type of none of the three setters, so a setter that changed the type
            // before checking the id would be caught.
            game->customerData.request = {CustomerRequestType::Shape, 3};
            c.set(outside);
            EXPECT_EQ(game->customerData.request.type, CustomerRequestType::Shape) << outside;
            EXPECT_EQ(game->customerData.request.id, 3) << outside;
        }
        const std::array<int, 2> insideIds{1, c.last};
        for (int inside : insideIds) {
            c.set(inside);
            EXPECT_EQ(game->customerData.request.type, c.type);
            EXPECT_EQ(game->customerData.request.id, inside);
        }
    }
    game->SetNoneRequest();
    EXPECT_EQ(game->customerData.request.type, CustomerRequestType::None);
    EXPECT_EQ(game->customerData.request.id, -1);
}

// Reads today's list from its stored text, where ids are joined by underscores: "4_11" gives 4 and
// 11. With no list stored it falls back to the seven ids written here. A part that is not a number
// makes stoi throw.
std::vector<int> StoredList(const Engine::PreferenceStore& store) {
    std::vector<int> ids;
    std::stringstream text(store.GetString("LIST_CUSTOMER_ID_TODAY_PINAVELI", "1_2_10_3_4_5_6"));
    for (std::string part; std::getline(text, part, '_');) ids.push_back(std::stoi(part));
    return ids;
}

TEST_F(GameControllerTest, SaveDataCountsTheCustomerAndEndsTheDayAfterItsLast) {
    struct Case {
        const char* name;
        int day, servedBefore;
        int dayAfter, servedAfter;
        bool lastOfDay;
        // The list starts with seven ids, so a pop leaves 6. A day's end replaces it instead, with
        // 7 ids for day 2 and 9 for day 4.
        std::size_t listSize;  // the list after: popped, or a new day's list
    };
    const Case cases[] = {
        {"first of day 1", 1, 0, 1, 1, false, 6},  {"second of day 1", 1, 1, 1, 2, false, 6},
        {"third ends day 1", 1, 2, 2, 0, true, 7}, {"third of day 3 is not the last", 3, 2, 3, 3, false, 6},
        {"fifth ends day 3", 3, 4, 4, 0, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        db->SetGameDay(c.day);
        db->SetCurrentCustomerToday(c.servedBefore);
        db->SetTotalCustomer(10);
        db->SetListCustomerIDToday(std::vector<int>{4, 11, 9, 1, 2, 3, 5});
        std::vector<int> endedDays;
        std::vector<std::pair<int, int>> endedCustomers;
        GameFlowHooks hooks;
        hooks.logEndDayEvent = [&](int day) { endedDays.push_back(day); };
        hooks.logCustomerEndEvent = [&](int customer, int day) { endedCustomers.push_back({customer, day}); };
        // The callbacks hold this row's vectors by reference, so each row installs its own.
        GameFlowHooks::Install(hooks);
        // Starts as the opposite of what is expected, so SaveData has to write the flag in both
        // directions.
        game->isLastCustomerToday = !c.lastOfDay;

        game->SaveData();

        EXPECT_EQ(db->GetTotalCustomer(), 11);
        EXPECT_EQ(db->GetGameDay(), c.dayAfter);
        EXPECT_EQ(db->GetCurrentCustomerToday(), c.servedAfter);
        EXPECT_EQ(game->isLastCustomerToday, c.lastOfDay);
        const std::vector<int> list = StoredList(*store);
        EXPECT_EQ(list.size(), c.listSize);
        if (c.lastOfDay) {
            // The event names the day that ended, although the stored day has already moved on by
            // now.
            EXPECT_EQ(endedDays, std::vector<int>{c.day});
            EXPECT_LE(list[0], 9) << "a new day starts with a regular customer";
        } else {
            EXPECT_TRUE(endedDays.empty());
            // The served customer was 4, at the front; 11 stood behind her and is now first.
            EXPECT_EQ(list[0], 11) << "the served customer left the list";
        }
        // Her number counts from 1 within the day she was served. For the third customer of day 1
        // it is 3 and 1, even though the store then reads day 2 with 0 served.
        EXPECT_EQ(endedCustomers, (std::vector<std::pair<int, int>>{{c.servedBefore + 1, c.day}}));
    }
}

// Records what Play asks of the screens layer, and stands in for it.
struct ScreensProbe {
    std::vector<std::string> calls;
    // The callback is kept instead of run, so the test decides when the screen counts as covered.
    std::function<void()> pendingCover;
    bool gameScreenUp = false;

    // The callbacks keep a pointer to this probe, so it must stay in place for as long as they may
    // be called.
    GameFlowHooks Hooks() {
        GameFlowHooks hooks;
        hooks.startTransition = [this](float duration, std::function<void()> onCovered) {
            // to_string writes six decimals, so 0.5 becomes "0.500000" and its first four
            // characters are "0.50".
            calls.push_back("cover " + std::to_string(duration).substr(0, 4));
            pendingCover = std::move(onCovered);
        };
        hooks.finishTransition = [this](float duration) {
            calls.push_back("uncover " + std::to_string(duration).substr(0, 4));
        };
        hooks.spawnGamePlay = [this] { calls.push_back("spawn gameplay"); };
        hooks.spawnGameScreenUI = [this](int steps) {
            calls.push_back("game screen " + std::to_string(steps));
            gameScreenUp = true;
        };
        hooks.isGameScreenPresent = [this] { return gameScreenUp; };
        return hooks;
    }
};

TEST_F(GameControllerTest, PlayStartsTheTutorialCustomerAtOnceWithHerShapeRequest) {
    WriteCustomer(1, false);
    ScreensProbe screens;
    GameFlowHooks::Install(screens.Hooks());
    // A leftover request of another kind, which Play has to replace with the shape request for
    // this customer.
    game->customerData.request = {CustomerRequestType::Stencil, 4};

    game->Play();

    // There is no cover entry: both spawns happen inside Play itself. The two tests below store
    // tutorial index 3 and 8 and get the cover first.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"spawn gameplay", "game screen 3"}));
    ASSERT_NE(game->customerData.so, nullptr);
    EXPECT_EQ(game->customerData.so->id, 1) << "the first customer of today's list";
    EXPECT_EQ(game->customerData.request.type, CustomerRequestType::Shape);
    EXPECT_EQ(game->customerData.request.id, -1);
}

TEST_F(GameControllerTest, PlayCoversTheScreenAndUncoversOnceTheGameplayIsShown) {
    db->SetTutIndex(3);
    ScreensProbe screens;
    GameFlowHooks::Install(screens.Hooks());
    const auto so = Customer(5, false);
    game->customerData = {so, {CustomerRequestType::Color, 4}};

    game->Play();
    // Nothing is spawned yet; that work sits in the callback handed over with the cover.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"cover 0.50"});
    ASSERT_TRUE(screens.pendingCover);
    screens.pendingCover();
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"cover 0.50", "spawn gameplay", "game screen 4"}));
    EXPECT_EQ(game->customerData.so, so) << "the customer is used as the home screen left her";

    // The gameplay objects exist but stay hidden until the hand image has loaded.
    Engine::GameObject* gameplay = Engine::GameObject::Create("GamePlay");
    // Set by hand because the probe's spawn callback only records the call and creates nothing.
    game->gamePlayController = gameplay->AddComponent<GamePlay::GamePlayController>();
    gameplay->SetActive(false);
    harness.Step(10);
    EXPECT_EQ(screens.calls.size(), 3u) << "still covered";

    gameplay->SetActive(true);
    harness.Step(2);
    EXPECT_EQ(screens.calls.back(), "uncover 0.35");
    // Further steps show that the wait ended with the first uncover and does not repeat it.
    harness.Step(10);
    EXPECT_EQ(screens.calls.size(), 4u) << "uncovered once";
}

TEST_F(GameControllerTest, PlayWaitsForTheGameplayScreenToo) {
    db->SetTutIndex(8);
    ScreensProbe screens;
    GameFlowHooks hooks = screens.Hooks();
    // Records the call but leaves gameScreenUp false, so the gameplay is shown while its screen is
    // still reported as not there. Both conditions must hold before the uncover.
    hooks.spawnGameScreenUI = [&](int steps) { screens.calls.push_back("game screen " + std::to_string(steps)); };
    GameFlowHooks::Install(hooks);
    game->gamePlayController = Engine::GameObject::Create("GamePlay")->AddComponent<GamePlay::GamePlayController>();

    game->Play();
    screens.pendingCover();
    harness.Step(10);
    EXPECT_NE(screens.calls.back(), "uncover 0.35");
    screens.gameScreenUp = true;
    harness.Step(2);
    EXPECT_EQ(screens.calls.back(), "uncover 0.35");
}

}  // namespace
}  // namespace GameTest

namespace GameTest {

// A store whose disk refuses the values written together while `full` is set; like the real store
// it keeps them for the session.
class FullDiskStore : public Engine::MemoryPreferenceStore {
public:
    // The values are kept whether or not the disk is full, so reading them back cannot reveal the
    // refusal; the returned false is the sign of it.
    bool SetMany(std::span<const Write> writes) override {
        PreferenceStore::SetMany(writes);
        return !full;
    }
    bool full = true;
};

// The customer's and the day's end events report facts that are stored: while the disk refuses her
// write nothing is sent, so a game ended before the disk takes her plays her again and reports her
// once; a write that succeeds sends both, once.
TEST_F(GameControllerTest, EndEventsAreSentOnlyOnceTheCustomerIsStored) {
    FullDiskStore disk;
    // Comes before the setters, so that the day and the count go to this store.
    db->Init(disk);
    db->SetGameDay(1);
    // With two served on day 1 she is the third and last, so both events fall due in the same
    // save.
    db->SetCurrentCustomerToday(2);
    int endedDays = 0, endedCustomers = 0;
    GameFlowHooks hooks;
    hooks.logEndDayEvent = [&](int) { ++endedDays; };
    hooks.logCustomerEndEvent = [&](int, int) { ++endedCustomers; };
    GameFlowHooks::Install(hooks);
    {
        Testing::LogCapture log;
        game->SaveData(320, 7);
        EXPECT_EQ(endedDays + endedCustomers, 0) << "nothing reported while the disk is full";
        EXPECT_TRUE(log.errors.empty());
        ASSERT_EQ(log.warnings.size(), 1u);
    }
    // Played again after a restart, with room on the disk: reported once.
    disk.full = false;
    // The refused values were still kept in memory, so the day and the count are put back to where
    // they stood before her. Otherwise the second save would count her as the first customer of
    // day 2 and end no day.
    db->SetGameDay(1);
    db->SetCurrentCustomerToday(2);
    game->SaveData(320, 7);
    EXPECT_EQ(endedDays, 1);
    EXPECT_EQ(endedCustomers, 1);
}

}  // namespace GameTest
