/*
 * Checks which item a customer asks for, given the day, the tutorial step, the customer count and
 * a stored flag. The fixture writes shape and powder assets with chosen opening days, so the
 * unlocked, locked and new items are known beforehand. The scan of that content is tested
 * directly, while the choice is random and is therefore run over many seeds. The set of results is
 * compared with the expected set, so a request that is never given fails as surely as one that
 * should not be given. Database state carries over from one draw to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/data/Config.h"
#include "core/game/RequestChoice.h"
#include "engine/base/Random.h"
#include "tests/core/game/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace GameTest {
namespace {

using GamePlay::CustomerRequestType;
using Request = std::pair<CustomerRequestType, int>;
using Testing::LogCapture;

// Shapes 3 and 5 and powders 4 and 6 come new on days 2 and 3; the rest open on day 9 or at the start.
class RequestChoiceTest : public GameFixture {
protected:
    static constexpr int DAY = 3;

    void SetUp() override {
        GameFixture::SetUp();
        // Every entry past these opens on day 9.
        const std::vector<int> shapeDays = {0, 0, 2, 9, 3};
        // Position 0 holds id 1, so on day 3 powder 5 is the only one of these six still locked.
        const std::vector<int> powderDays = {0, 0, 0, 2, 9, 3};
        // Shape 4 reads days[3] and gets 9. Shape 6 lies past the five entries and gets the
        // fallback, also 9.
        const auto dayOf = [](const std::vector<int>& days, int id) {
            return id <= static_cast<int>(days.size()) ? days[static_cast<std::size_t>(id - 1)] : 9;
        };
        for (int j = 1; j <= CONFIG::AMOUNT_NAIL; ++j) WriteShape(j, dayOf(shapeDays, j));
        for (int i = 1; i <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++i) WritePowder(i, dayOf(powderDays, i));
        db->SetGameDay(DAY);
        // Six customers and tutorial step 8 keep the first-customer and tutorial rules from
        // matching, so a test that changes neither reaches the flag rules.
        db->SetTotalCustomer(6);
        db->SetTutIndex(8);
        // A leftover request is put in first, so a rule that wrote nothing would be seen as
        // Stencil 9.
        game->customerData = {Customer(3, false), {CustomerRequestType::Stencil, 9}};
    }

    // The answer is left in the customer's data, so it is read back from there.
    Request Choose() {
        RequestChoice::ChooseRequest(*game, *db);
        return {game->customerData.request.type, game->customerData.request.id};
    }
    // Every request the rule gives over many seeds.
    std::set<Request> ChooseMany(int draws = 400) {
        // Seeds run from 0 upward, which makes the set the same on each run. The flag is not reset
        // between draws, so a rule that changes it affects the draws after it.
        std::set<Request> seen;
        for (int seed = 0; seed < draws; ++seed) {
            Engine::Random::Seed(static_cast<std::uint64_t>(seed));
            seen.insert(Choose());
        }
        return seen;
    }
    // The first argument tells the two catalogues apart: true marks a shape as used, false a
    // powder.
    void MarkNewItemsUsed() {
        for (int j : {3, 5}) db->SetCheckUsedItem(true, j);
        for (int i : {4, 6}) db->SetCheckUsedItem(false, i);
    }
};

// Vectors are compared in order, so the lists must also come out by ascending id. Shapes 3 and 5
// are both new and unused, and the later one becomes the candidate.
TEST_F(RequestChoiceTest, TheContentScanSplitsTheCataloguesByDay) {
    const RequestChoice::Candidates found = RequestChoice::ScanContent(DAY, *db);
    EXPECT_EQ(found.unlockedShapes, (std::vector<int>{1, 2, 3, 5}));
    std::vector<int> lockedShapes = {4}, lockedPowders = {5};
    for (int j = 6; j <= CONFIG::AMOUNT_NAIL; ++j) lockedShapes.push_back(j);
    for (int i = 7; i <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++i) lockedPowders.push_back(i);
    EXPECT_EQ(found.lockedShapes, lockedShapes);
    EXPECT_EQ(found.unlockedPowders, (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(found.lockedPowders, lockedPowders);
    EXPECT_EQ(found.candidateId, 5);
    EXPECT_TRUE(found.candidateIsShape);
}

TEST_F(RequestChoiceTest, TheFirstMatchingRuleDecides) {
    struct Case {
        const char* name;
        bool isVip;
        int totalCustomer, tutIndex, flag;
        bool newItemsUsed;
        std::set<Request> expected;  // every request the case may give
        int flagAfter;
    };
    std::set<Request> tutorialMarbles, tutorialStencils;
    for (int id = 1; id <= 4; ++id) {
        tutorialMarbles.insert({CustomerRequestType::Marble, id});
        tutorialStencils.insert({CustomerRequestType::Stencil, id});
    }
    // The order of the rules shows in the overlaps. The VIP case also meets the first-customer and
    // tutorial 7 conditions, and the first-customer case also meets tutorial 7. The tutorial cases
    // start with flag 0 and turn it to 1 on the first draw, yet the later draws must still follow
    // the tutorial.
    const Case cases[] = {
        {"VIP before everything", true, 1, 7, 0, false, {{CustomerRequestType::None, -1}}, 0},
        {"first customer after the tutorial", false, 1, 7, 1, false, {{CustomerRequestType::Color, 2}}, 1},
        {"tutorial 7 asks for a marble", false, 6, 7, 0, false, tutorialMarbles, 1},
        {"tutorial 6 asks for a stencil", false, 6, 6, 0, false, tutorialStencils, 1},
        {"flag 0: the newest shape", false, 6, 8, 0, false, {{CustomerRequestType::Shape, 5}}, 0},
        {"flag 0, new shapes used: the lowest new powder", false, 6, 8, 0, true, {{CustomerRequestType::Color, 4}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db->SetTotalCustomer(c.totalCustomer);
        db->SetTutIndex(c.tutIndex);
        db->SetOddOrEventRequest(c.flag);
        // Used marks are not cleared between cases, so a case that sets them has to stay last.
        // Otherwise the newest-shape case would no longer find shape 5.
        if (c.newItemsUsed) {
            db->SetCheckUsedItem(true, 3);
            db->SetCheckUsedItem(true, 5);
        }
        game->customerData.so = Customer(3, c.isVip);
        // A case with one possible answer needs few seeds. One with four needs enough for each of
        // them to turn up.
        EXPECT_EQ(ChooseMany(c.expected.size() > 1 ? 400 : 20), c.expected);
        EXPECT_EQ(db->GetOddOrEventRequest(), c.flagAfter);
    }
}

// Once used, the new items 3 and 5, 4 and 6 join the ordinary ones. Locked shape 4 and powder 5
// stay out, and stencils take part whatever the day.
TEST_F(RequestChoiceTest, WithNoNewItemAnOrdinaryRequestComesFromTheUnlockedItems) {
    MarkNewItemsUsed();
    db->SetOddOrEventRequest(0);
    std::set<Request> expected;
    for (int j : {1, 2, 3, 5}) expected.insert({CustomerRequestType::Shape, j});
    for (int i : {1, 2, 3, 4, 6}) expected.insert({CustomerRequestType::Color, i});
    for (int s = 1; s <= CONFIG::AMOUNT_STENCILS; ++s) expected.insert({CustomerRequestType::Stencil, s});
    EXPECT_EQ(ChooseMany(4000), expected);
}

// The flag is set once for 4000 draws, so it must still be 1 after each of them. Unlocked items
// and stencils must not appear, though new items are waiting unused.
TEST_F(RequestChoiceTest, FlagOneAsksForAnAdvertisementGatedItem) {
    db->SetOddOrEventRequest(1);
    std::set<Request> expected;
    expected.insert({CustomerRequestType::Shape, 4});
    for (int j = 6; j <= CONFIG::AMOUNT_NAIL; ++j) expected.insert({CustomerRequestType::Shape, j});
    for (int i = 7; i <= CONFIG::AMOUNT_NORMAL_POWDER_COLOR; ++i) expected.insert({CustomerRequestType::Color, i});
    expected.insert({CustomerRequestType::Color, 5});
    for (int a = 1; a <= CONFIG::AMOUNT_ACCESSORIES; ++a) expected.insert({CustomerRequestType::Accessory, a});
    for (int m = 1; m <= CONFIG::AMOUNT_MARBLE; ++m) expected.insert({CustomerRequestType::Marble, m});
    EXPECT_EQ(ChooseMany(4000), expected) << "the new shape is not asked for on an advertisement turn";
}

TEST_F(RequestChoiceTest, AnEmptyListMeansNoRequest) {
    // Day 9 unlocks every shape: the locked shape list is empty.
    db->SetGameDay(9);
    db->SetOddOrEventRequest(1);
    EXPECT_EQ(ChooseMany(50), (std::set<Request>{{CustomerRequestType::None, -1}}));

    // One empty list is enough to give no request, even when the other could supply an item. The
    // request is preset each time, so None and -1 must really be written.
    const std::pair<std::vector<int>, std::vector<int>> lists[] = {{{}, {1, 2}}, {{1, 2}, {}}, {{}, {}}};
    for (const auto& [shapes, powders] : lists)
        for (bool isWatchAds : {false, true}) {
            game->customerData.request = {CustomerRequestType::Stencil, 3};
            RequestChoice::RandomRequestItem(*game, shapes, powders, isWatchAds);
            EXPECT_EQ(game->customerData.request.type, CustomerRequestType::None);
            EXPECT_EQ(game->customerData.request.id, -1);
        }
}

// Shape 5 would have been the candidate, so without its file the choice falls back to 3. The last
// powder is locked, so its absence shows at the end of the locked list. The first log line names
// the shape, as shapes are scanned before powders.
TEST_F(RequestChoiceTest, AMissingAssetIsLeftOutOfTheLists) {
    std::filesystem::remove(root / "Resources/NailDataSO/5.json");
    const int lastPowder = CONFIG::AMOUNT_NORMAL_POWDER_COLOR;
    std::filesystem::remove(root / ("Resources/ColorDataSO/Powders/Normal/" + std::to_string(lastPowder) + ".json"));
    LogCapture log;
    const RequestChoice::Candidates found = RequestChoice::ScanContent(DAY, *db);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find("NailDataSO/5"), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(found.unlockedShapes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(found.candidateId, 3);
    EXPECT_EQ(found.lockedPowders.back(), lastPowder - 1);
}

}  // namespace
}  // namespace GameTest
