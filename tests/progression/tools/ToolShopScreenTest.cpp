// The tool shop and the tool unlock screen in the whole game, booted headless: what each tab lists
// for the stored game, equipping and unlocking, and the unlock screen's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolItem.h"
#include "progression/tools/ToolShopScreenController.h"
#include "progression/tools/ToolUnlockScreenController.h"
#include "screens/home/HomeScreenUIController.h"
#include "tests/progression/ProgressionGame.h"
#include "tests/support/LogCapture.h"

namespace {

using CoreUI::ToolItem;
using CoreUI::ToolItemData;
using CoreUI::ToolItemType;
using CoreUI::ToolShopScreenController;
using CoreUI::ToolUnlockScreenController;
using ProgressionTest::Db;
using ProgressionTest::ProgressionGame;
using ProgressionTest::Shown;
using ProgressionTest::UI;
using State = ToolItem::State;

// These look the screen up through the UI manager on every call. A pointer kept across a screen
// change may outlive its screen, so the tests call them again each time and read null as "this
// screen has gone".
ToolShopScreenController* Shop() { return UI().toolShopScr.Get(); }
ToolUnlockScreenController* Unlock() { return UI().toolUnlockScr.Get(); }
CoreUI::HomeScreenUIController* Home() { return UI().homeScrUI.Get(); }

// Asks for the shop, then steps the game until it is there. Tests write the stored day and unlocks
// before calling this, so that the rows are first filled from those values.
bool OpenShop(ProgressionGame& g) {
    UI().SpawnToolShopScreen();
    return g.Reach(Shop);
}

// The rows the open tab shows, with their states; hidden rows are left out.
std::vector<State> Rows() {
    // The same row objects serve all three tabs: forms need nine, files eight and drills seven. A
    // position in this result therefore matches a tool id less one only while the hidden rows are
    // the ones at the end.
    std::vector<State> states;
    for (const ToolItem* item : Shop()->items)
        if (Shown(item)) states.push_back(item->state());
    return states;
}

// Drill is the default case, so a type without a tab, such as Coin, would also give the drill
// button.
Engine::Button* TabButton(ToolItemType type) {
    switch (type) {
        case ToolItemType::Form: return Shop()->formBtn;
        case ToolItemType::File: return Shop()->fileBtn;
        default: return Shop()->drillBtn;
    }
}

// One tab on one stored day. The name becomes the test's suffix, so it has to be letters and
// digits, and for the day 0 cases it also ends the picture's file name.
struct DayCase {
    const char* name;
    int day;
    ToolItemType tab;
    // One state for each visible row, in id order. The locked ones must be as many as the entries
    // in lockTexts, because the texts are gathered from locked rows alone.
    std::vector<State> rows;
    // The unlock text of each locked row, in order.
    std::vector<std::string> lockTexts;
    // Tools owned over tools listed. A row that could be unlocked by an advertisement is not owned
    // yet, so day 5 still reads "1/9" with three such forms.
    const char* count;
};

class ToolShopDays : public testing::TestWithParam<DayCase> {};

TEST_P(ToolShopDays, EachTabListsItsToolsForTheStoredDay) {
    const DayCase& c = GetParam();
    ProgressionGame g;
    // An assertion here ends the test, which keeps the later lines from reaching into a game that
    // did not boot.
    ASSERT_TRUE(g.game.ok);
    Db().SetGameDay(c.day);
    ASSERT_TRUE(OpenShop(g));
    // The shop opens on the forms, so that case taps nothing and also checks which tab comes
    // first.
    if (c.tab != ToolItemType::Form) g.Tap(TabButton(c.tab));
    // Form icons arrive later than their rows are filled; without these frames the check on
    // formIcon below would run too early.
    g.h().Step(5);
    EXPECT_EQ(Shop()->type, c.tab);
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Shop()->progressTxt->text(), c.count);
    std::vector<std::string> texts;
    for (const ToolItem* item : Shop()->items) {
        if (!Shown(item)) continue;
        // The advertisement badge belongs to CanActive alone, while the button works in every
        // state but Locked: an owned or equipped row can still be tapped.
        EXPECT_EQ(Shown(item->adsGO), item->state() == State::CanActive) << item->myData.id;
        EXPECT_EQ(item->myBtn->IsInteractable(), item->state() != State::Locked) << item->myData.id;
        if (item->state() == State::Locked) {
            EXPECT_TRUE(Shown(item->unlockTxt));
            texts.push_back(item->unlockTxt->text());
        }
        // Only the icon of the row's kind.
        EXPECT_EQ(Shown(item->fileIcon), c.tab == ToolItemType::File);
        EXPECT_EQ(Shown(item->drillIcon), c.tab == ToolItemType::Drill);
        EXPECT_EQ(Shown(item->formIcon), c.tab == ToolItemType::Form);
    }
    EXPECT_EQ(texts, c.lockTexts);
    if (c.day == 0) ProgressionGame::Shoot((std::string("tool-shop-") + c.name).c_str());
    if (c.day == 5 && c.tab == ToolItemType::Form) ProgressionGame::Shoot("tool-shop-forms-day-5");
}

// The line break is part of the compared text: D + "5" is "Unlock On", a new line, then "Day 5".
const std::string D = "Unlock On\nDay ";

// The first tool of each kind is owned and equipped from the start. A tool opens on its day, not
// the day after: on day 5 the forms of days 1, 2 and 5 are CanActive and the five from day 6 on
// stay locked, which makes 1 + 3 + 5 = 9 rows.
INSTANTIATE_TEST_SUITE_P(
    Tabs, ToolShopDays,
    testing::Values(DayCase{"forms",
                            0,
                            ToolItemType::Form,
                            {State::Equipped, State::Locked, State::Locked, State::Locked, State::Locked, State::Locked,
                             State::Locked, State::Locked, State::Locked},
                            {D + "1", D + "2", D + "5", D + "6", D + "7", D + "10", D + "12", D + "14"},
                            "1/9"},
                    DayCase{"files",
                            0,
                            ToolItemType::File,
                            {State::Equipped, State::Locked, State::Locked, State::Locked, State::Locked, State::Locked,
                             State::Locked, State::Locked},
                            {D + "1", D + "2", D + "5", D + "6", D + "7", D + "10", D + "12"},
                            "1/8"},
                    DayCase{"drills",
                            0,
                            ToolItemType::Drill,
                            {State::Equipped, State::Locked, State::Locked, State::Locked, State::Locked, State::Locked,
                             State::Locked},
                            {D + "1", D + "2", D + "5", D + "6", D + "7", D + "10"},
                            "1/7"},
                    DayCase{"FormsOnDay5",
                            5,
                            ToolItemType::Form,
                            {State::Equipped, State::CanActive, State::CanActive, State::CanActive, State::Locked,
                             State::Locked, State::Locked, State::Locked, State::Locked},
                            {D + "6", D + "7", D + "10", D + "12", D + "14"},
                            "1/9"},
                    DayCase{"FilesOnDay5",
                            5,
                            ToolItemType::File,
                            {State::Equipped, State::CanActive, State::CanActive, State::CanActive, State::Locked,
                             State::Locked, State::Locked, State::Locked},
                            {D + "6", D + "7", D + "10", D + "12"},
                            "1/8"},
                    DayCase{"DrillsOnDay5",
                            5,
                            ToolItemType::Drill,
                            {State::Equipped, State::CanActive, State::CanActive, State::CanActive, State::Locked,
                             State::Locked, State::Locked},
                            {D + "6", D + "7", D + "10"},
                            "1/7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolShop, EquippingRedrawsOnlyThePreviousRow) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    // Ids count from 1 and rows from 0, so form 3 is items[2] and form 4 is items[3]. With form 1
    // owned from the start, that gives the "3/9" below.
    Db().SetUnlockedForm(3);
    Db().SetUnlockedForm(4);
    ASSERT_TRUE(OpenShop(g));
    g.h().Step(3);
    // The counts are taken after the opening draws, so the comparison below sees only what the tap
    // caused.
    std::vector<int> draws;
    for (const ToolItem* item : Shop()->items) draws.push_back(item->draws());
    EXPECT_EQ(Shop()->progressTxt->text(), "3/9");
    g.Tap(Shop()->items[2]);
    EXPECT_EQ(Db().GetCurrentFormId(), 3);
    EXPECT_EQ(Shop()->items[2]->state(), State::Equipped);
    EXPECT_EQ(Shop()->items[0]->state(), State::Owned);
    EXPECT_EQ(Shop()->items[3]->state(), State::Owned);
    for (std::size_t k = 0; k < draws.size(); ++k) {
        // Row 0 loses its equipped mark and row 2 gains it. Row 3 is owned as well but does not
        // change, so a redraw there would mean the whole list was refilled.
        const int redrawn = (k == 0 || k == 2) ? 1 : 0;
        EXPECT_EQ(Shop()->items[k]->draws(), draws[k] + redrawn) << "row " << k;
    }
    EXPECT_EQ(Shop()->progressTxt->text(), "3/9");
    // Tapping the equipped row again changes nothing.
    g.Tap(Shop()->items[2]);
    EXPECT_EQ(Shop()->items[0]->draws(), draws[0] + 1);
}

TEST(ToolShop, TheShopPublishesItsTabAndCount) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenShop(g));
    g.Tap(Shop()->drillBtn);
    // Read from the published views and not from the shop itself, so this also covers the
    // publishing. The result is empty when the slot has no view, hence the assertion before it is
    // used.
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::ToolShopScreen);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->phase, "open");
    EXPECT_EQ(view->Figure("tab"), static_cast<int>(ToolItemType::Drill));
    EXPECT_EQ(view->Figure("owned"), 1);
    EXPECT_EQ(view->Figure("total"), 7);
    EXPECT_TRUE(view->FirstUsable({"BackButton"}));
}

TEST(ToolShop, PressingTheOpenTabReloadsNothing) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenShop(g));
    const int draws = Shop()->items[0]->draws();
    g.Tap(Shop()->formBtn);
    EXPECT_EQ(Shop()->items[0]->draws(), draws);
    // The change to another tab does raise the count, which shows that the unchanged count above
    // means no reload and not a counter that stands still.
    g.Tap(Shop()->fileBtn);
    EXPECT_EQ(Shop()->type, ToolItemType::File);
    EXPECT_EQ(Shop()->items[0]->draws(), draws + 1);
}

TEST(ToolShop, UnlockingByAdvertisementEquipsAndCounts) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    Db().SetGameDay(5);
    ASSERT_TRUE(OpenShop(g));
    g.Tap(Shop()->fileBtn);
    // The third file opens on day 2, so on day 5 it can be unlocked but is not owned.
    ToolItem* row = Shop()->items[2];
    ASSERT_EQ(row->state(), State::CanActive);
    g.Tap(row);
    EXPECT_TRUE(row->waitingForAd());
    // The reward comes with the answer, some frames after the tap, so the test polls the row for
    // up to 600 steps before it looks at the stored game.
    ASSERT_TRUE(g.h().StepUntil([&] { return !row->waitingForAd(); }, 10 * 60));
    EXPECT_EQ(Db().GetUnlockedFile(3), 1);
    EXPECT_EQ(Db().GetCurrentFileId(), 3);
    EXPECT_EQ(row->state(), State::Equipped);
    EXPECT_FALSE(Shown(row->adsGO));
    EXPECT_EQ(Shop()->items[0]->state(), State::Owned);
    EXPECT_EQ(Shop()->progressTxt->text(), "2/8");
}

TEST(ToolShop, ASkippedAdvertisementUnlocksNothing) {
    ProgressionGame g(8, "skipped");
    ASSERT_TRUE(g.game.ok);
    Db().SetGameDay(5);
    ASSERT_TRUE(OpenShop(g));
    ToolItem* row = Shop()->items[1];
    g.Tap(row);
    // The wait ends for a skipped advertisement too. That waitingForAd has gone false says only
    // that an answer came, not that the tool was earned.
    ASSERT_TRUE(g.h().StepUntil([&] { return !row->waitingForAd(); }, 10 * 60));
    EXPECT_EQ(Db().GetUnlockedForm(2), 0);
    EXPECT_EQ(row->state(), State::CanActive);
    EXPECT_EQ(Shop()->progressTxt->text(), "1/9");
}

// The answer comes a moment after the advertisement closes; a tab changed meanwhile fills the row
// with a tool of another kind, which may still be locked. The tool watched for is the one unlocked.
TEST(ToolShop, ALateAnswerUnlocksTheToolAskedFor) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    // Form 2 opens on day 1 and can be asked for. Drill 2 is already owned and will take over the
    // same row, while drill 3 opens on day 2 and has to stay locked.
    Db().SetGameDay(1);
    Db().SetUnlockedDrill(2);
    ASSERT_TRUE(OpenShop(g));
    ToolItem* row = Shop()->items[1];
    ASSERT_EQ(row->state(), State::CanActive);
    g.Tap(row);
    ASSERT_TRUE(row->waitingForAd());
    // The row object stays and only its data changes, so the pointer is still good and the row
    // goes on waiting. Its myData no longer names the tool that was asked for.
    Shop()->SetData(ToolItemType::Drill);
    ASSERT_TRUE(g.h().StepUntil([&] { return !row->waitingForAd(); }, 10 * 60));
    EXPECT_EQ(Db().GetUnlockedForm(2), 1);
    EXPECT_EQ(Db().GetCurrentFormId(), 2);
    // Had the answer used the row's present data, drill 2 would be equipped here and form 2 still
    // locked.
    EXPECT_EQ(Db().GetCurrentDrillId(), 1);
    EXPECT_EQ(row->myData, ToolItemData(ToolItemType::Drill, 2));
    EXPECT_EQ(row->state(), State::Owned);
    EXPECT_EQ(Shop()->items[2]->state(), State::Locked);
    EXPECT_EQ(Db().GetUnlockedDrill(3), 0);
}

// The shop left while the answer is on its way: the watched advertisement still pays for the tool.
TEST(ToolShop, AnAnswerAfterTheShopHasGoneStillUnlocksTheTool) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    Db().SetGameDay(2);
    ASSERT_TRUE(OpenShop(g));
    g.Tap(Shop()->drillBtn);
    g.Tap(Shop()->items[2]);
    ASSERT_TRUE(Shop()->items[2]->waitingForAd());
    UI().SpawnHomeScreenUI();
    // The row is gone with the shop and cannot be polled, so a fixed stretch of time has to cover
    // the answer.
    g.h().StepSeconds(5);
    EXPECT_FALSE(Shop());
    EXPECT_EQ(Db().GetUnlockedDrill(3), 1);
    EXPECT_EQ(Db().GetCurrentDrillId(), 3);
}

// A form's icon arrives a frame after its row was filled; a row filled again as a file by then
// shows the file alone.
TEST(ToolShop, AFormIconArrivingLateIsNotShownOnARowFilledAgain) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenShop(g));
    // No frame passes between the two fills, so the icons asked for by the first are still on
    // their way when the second replaces the tools.
    Shop()->SetData(ToolItemType::Form);
    Shop()->SetData(ToolItemType::File);
    g.h().Step(5);
    for (const ToolItem* item : Shop()->items) {
        EXPECT_FALSE(Shown(item->formIcon)) << item->myData.id;
        // The loading sign belongs to the form icon, so the second fill has to clear it as well;
        // otherwise it would stay up on a file row.
        EXPECT_FALSE(Shown(item->loading)) << item->myData.id;
    }
    EXPECT_TRUE(Shown(Shop()->items[0]->fileIcon));
}

TEST(ToolShop, AnIconListShorterThanTheCatalogueLeavesTheRowWithoutAnIcon) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(OpenShop(g));
    // Drills 1 to 3 keep their icons and 4 to 7 lose theirs, which gives the four warnings counted
    // below. The capture starts only after the shop has opened, so it holds nothing from the boot.
    Shop()->drillIcons.resize(3);
    Testing::LogCapture log;
    Shop()->SetData(ToolItemType::Drill);
    g.h().Step(2);
    EXPECT_TRUE(Shop()->items[2]->drillIcon->sprite());
    EXPECT_FALSE(Shop()->items[5]->drillIcon->sprite());
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(log.warnings.size(), 4u);
}

TEST(ToolShop, TheHomeScreensToolButtonOpensItAndBackReturns) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    ASSERT_TRUE(g.Reach(Home));
    g.h().StepSeconds(5);
    g.Tap(Home()->toolShopBtn);
    ASSERT_TRUE(g.Reach(Shop));
    g.Tap(Shop()->backBtn);
    // The second press comes while the shop is still there but already leaving, and it must not
    // disturb the way home.
    g.Tap(Shop()->backBtn);
    ASSERT_TRUE(g.Reach(Home));
    EXPECT_FALSE(Shop());
}

// A form won on the wheel before its unlock day is owned afterwards, and the shop shows it so.
TEST(ToolUnlock, AClaimedFormIsOwnedAndEquippedBeforeItsDay) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    // Form 5 opens on day 6 in the shop; the claim passes over that day.
    UI().SpawnToolUnlockScreen(ToolItemData(ToolItemType::Form, 5));
    ASSERT_TRUE(g.Reach(Unlock));
    EXPECT_TRUE(Shown(Unlock()->claimBtn));
    EXPECT_TRUE(Shown(Unlock()->skipBtn));
    EXPECT_FALSE(Shown(Unlock()->freeBtn));
    g.h().Step(5);
    EXPECT_TRUE(Shown(Unlock()->icon));
    ProgressionGame::Shoot("tool-unlock");
    g.Tap(Unlock()->claimBtn);
    EXPECT_TRUE(Unlock()->waitingForAd());
    // Skip is shut while the advertisement runs, so the player cannot leave in the middle of a
    // claim.
    EXPECT_FALSE(Unlock()->skipBtn->IsInteractable());
    // A successful claim leads home by itself, so reaching Home stands for both the answer and the
    // change of screen.
    ASSERT_TRUE(g.Reach(Home, 10 * 60));
    EXPECT_EQ(Db().GetUnlockedForm(5), 1);
    EXPECT_EQ(Db().GetCurrentFormId(), 5);
    ASSERT_TRUE(OpenShop(g));
    g.h().Step(2);
    EXPECT_EQ(Shop()->items[4]->state(), State::Equipped);
    EXPECT_EQ(Shop()->items[0]->state(), State::Owned);
    EXPECT_EQ(Shop()->progressTxt->text(), "2/9");
}

// Without its picture the screen still comes up with its buttons at once; the picture joins it
// when it has been read.
TEST(ToolUnlock, TheScreenShowsBeforeItsPictureArrives) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    Testing::LogCapture log;
    // The catalogue lists nine forms, so number 42 has no picture to find, and the icon must stay
    // hidden however long the screen is up.
    UI().SpawnToolUnlockScreen(ToolItemData(ToolItemType::Form, 42));
    ASSERT_TRUE(g.Reach(Unlock));
    EXPECT_TRUE(Shown(Unlock()->claimBtn));
    EXPECT_FALSE(Shown(Unlock()->icon));
    g.h().Step(10);
    EXPECT_FALSE(Shown(Unlock()->icon));
    g.Tap(Unlock()->skipBtn);
    ASSERT_TRUE(g.Reach(Home));
    EXPECT_EQ(Db().GetUnlockedForm(42), 0);
    EXPECT_TRUE(log.errors.empty());
}

// The buttons wait for a claim's advertisement; an answer after the screen has gone claims nothing
// and opens nothing.
TEST(ToolUnlock, AClaimAnsweredAfterTheScreenHasGoneDoesNothing) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    UI().SpawnToolUnlockScreen(ToolItemData(ToolItemType::Drill, 3));
    ASSERT_TRUE(g.Reach(Unlock));
    g.Tap(Unlock()->claimBtn);
    ASSERT_TRUE(Unlock()->waitingForAd());
    g.Tap(Unlock()->skipBtn);
    // The tap on skip had no effect. The screen goes only because the home screen is spawned over
    // it below.
    EXPECT_FALSE(Unlock()->isLeaving());
    UI().SpawnHomeScreenUI();
    g.h().StepSeconds(5);
    EXPECT_FALSE(Unlock());
    // Unlike a row of the shop, whose late answer still unlocks its tool, a claim is dropped
    // together with its screen.
    EXPECT_EQ(Db().GetUnlockedDrill(3), 0);
    // A late answer that still tried to go home would have started another transition.
    EXPECT_FALSE(UI().IsTransition());
}

TEST(ToolUnlock, ADrillOutsideTheIconListIsLoggedAsAWarning) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    Testing::LogCapture log;
    // The shop lists seven drills, so number 8 lies just past the end.
    UI().SpawnToolUnlockScreen(ToolItemData(ToolItemType::Drill, 8));
    ASSERT_TRUE(g.Reach(Unlock));
    EXPECT_FALSE(Unlock()->icon->sprite());
    EXPECT_TRUE(log.errors.empty());
    // Asserted and not merely expected, since the next line reads the first warning and an empty
    // list has none.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "____________Drill icon null!!!");
}

TEST(ToolUnlock, APrizeThatIsNoToolGoesStraightHome) {
    ProgressionGame g;
    ASSERT_TRUE(g.game.ok);
    // Coins are won too but are nothing to unlock, so the request ends on the home screen and no
    // unlock screen is left behind.
    UI().SpawnToolUnlockScreen(ToolItemData(ToolItemType::Coin, 150));
    ASSERT_TRUE(g.Reach(Home));
    EXPECT_FALSE(Unlock());
}

}  // namespace
