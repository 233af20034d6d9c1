// The furniture shop in the whole game, booted headless: what its buttons show for the stored levels
// and money, what a tap buys and charges, its two exits, and the tutorial's upgrade step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/database/DataBaseManager.h"
#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "progression/furniture/FurnitureUpgradeItem.h"
#include "screens/home/HomeScreenUIController.h"
#include "core/ui/UIGuideController.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/widgets/ParlourView.h"
#include "tests/support/BootedGame.h"

namespace FurnitureShopTest {
namespace {

using CoreUI::FurnitureShopScreenController;
using CoreUI::FurnitureUpgradeItem;
using DataCore::DataBaseManager;
using GameplayTest::BootedGame;

DataBaseManager& Db() { return *DataBaseManager::Instance(); }
// Looked up afresh at each call, and null once the shop has been released. A pointer taken from it
// must not be kept across a change of screen.
FurnitureShopScreenController* Shop() { return BootedGame::UI()->furnitureShopScr.Get(); }
CoreUI::HomeScreenUIController* Home() { return BootedGame::UI()->homeScrUI.Get(); }

bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }

// Corners 0 and 2 are diagonally opposite, so their mean is the middle: (100, 200) and (300, 260)
// give (200, 230). The widget's transform must be a RectTransform.
Engine::Vec2 CentreOf(const Engine::GameObject& widget) {
    const auto corners = dynamic_cast<const Engine::RectTransform*>(widget.transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// Does nothing unless PINAVELI_SCREENS_DIR is set. A failed capture leaves no picture and does not
// fail the test.
void Shoot(const char* name) {
    const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
    if (!dir) return;
    Engine::Image frame;
    if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
}

// Builds the settings as JSON text. The defaults with "watched" give latencySeconds 0.100000,
// lengthSeconds 1 and autoFinish "watched", so an answer is due about 1.1 seconds after the
// request. The finish word is inserted as it is, without escaping.
std::string AdSettings(const char* finish, float latency = 0.1f) {
    return R"({"sdk": {"ads": {"latencySeconds": )" + std::to_string(latency) +
           R"(, "lengthSeconds": 1, "autoFinish": ")" + finish + R"("}}})";
}

// What a button shows: its level text and which badge is up, with the price when it is coins.
struct ButtonLook {
    std::string level;
    // Points at a string literal, so it is compared by content, with EXPECT_STREQ or through
    // std::string, and not by address.
    const char* badge;  // "free", "coins", "ads" or "none"
    std::string price;
};

// Reads what is active in the scene, not the item's own state. The checks run in order and a later
// one wins, so coins outrank ads and ads outrank free; the price stays empty unless the coin badge
// is up.
ButtonLook LookOf(const FurnitureUpgradeItem& item) {
    ButtonLook look{item.levelTxt->text(), "none", ""};
    if (Shown(item.freeGO)) look.badge = "free";
    if (Shown(item.adsGO)) look.badge = "ads";
    if (Shown(item.coinGO)) {
        look.badge = "coins";
        look.price = item.coinTxt->text();
    }
    return look;
}

// Boots the game at a tutorial step with a chosen advertisement outcome and drives the shop from
// there. A test first asserts ok, then stores levels and money, opens the shop and taps; the shop
// pointers are valid only after Open or Settle has succeeded.
class ShopGame {
public:
    explicit ShopGame(int tutIndex = 8, const char* adFinish = "watched", float adLatency = 0.1f)
        : game(tutIndex, AdSettings(adFinish, adLatency)) {
        // A failed boot ends the expression early, so the harness is not stepped. Otherwise up to
        // 300 frames are allowed for the home screen to appear.
        ok = game.ok && game.h().StepUntil([] { return Home() != nullptr; }, 5 * 60);
    }
    // Can be called again while a shop is open, which is how tests get the buttons drawn for newly
    // stored values.
    bool Open(bool isNewDay = false) {
        BootedGame::UI()->SpawnFurnitureShopScreen(isNewDay);
        return Settle();
    }
    // Being present is not enough: the shop must also be active with no transition running before
    // it is tapped or read.
    bool Settle() {
        return game.h().StepUntil(
            [] { return Shop() && Shown(Shop()) && !BootedGame::UI()->IsTransition(); }, 3 * 60);
    }
    // Sends a pointer tap to the widget's position, so whatever lies on top receives it. Tests
    // that call OnClickMyButton or UpgradeComplete bypass that.
    void Tap(const Engine::Component* widget) { game.h().Tap(CentreOf(*widget->gameObject())); }
    // Writes straight to the database and leaves an open shop's buttons as they were drawn, so it
    // normally comes before Open.
    void Store(int wall, int floor, int interior, int money) {
        Db().SetFurnitureWallId(wall);
        Db().SetFurnitureFloorId(floor);
        Db().SetFurnitureInteriorId(interior);
        Db().SetMoney(money);
    }

    BootedGame game;
    bool ok = false;
};

struct RowsCase {
    int wall, floor, interior, money;
    ButtonLook wallLook, floorLook, interiorLook;
};

TEST(FurnitureShop, EachButtonShowsItsLevelAndHowTheNextOneIsTaken) {
    ShopGame s;
    ASSERT_TRUE(s.ok);
    // A new game, money exactly at a price, and the highest level.
    for (const RowsCase& c : {
             // Wall level 0 is free whatever the money. Elsewhere coins show as soon as the money
             // reaches the price, so 70 is enough for the floor but not for the interior at 110.
             // In the fourth case 500 covers the wall at 370 and just meets the floor's 500. At
             // level 5 nothing is left to buy.
             RowsCase{0, 0, 0, 0, {"Level 0", "free", ""}, {"Level 0", "ads", ""}, {"Level 0", "ads", ""}},
             RowsCase{0, 0, 0, 70, {"Level 0", "free", ""}, {"Level 0", "coins", "70"}, {"Level 0", "ads", ""}},
             RowsCase{0, 0, 0, 110, {"Level 0", "free", ""}, {"Level 0", "coins", "70"}, {"Level 0", "coins", "110"}},
             RowsCase{1, 2, 4, 500, {"Level 1", "coins", "370"}, {"Level 2", "coins", "500"}, {"Level 4", "ads", ""}},
             RowsCase{5, 5, 5, 99999, {"Level 5", "none", ""}, {"Level 5", "none", ""}, {"Level 5", "none", ""}},
         }) {
        SCOPED_TRACE(std::to_string(c.wall) + "/" + std::to_string(c.floor) + "/" + std::to_string(c.interior) +
                     " with " + std::to_string(c.money));
        s.Store(c.wall, c.floor, c.interior, c.money);
        ASSERT_TRUE(s.Open());
        for (auto [item, want] : {std::pair{Shop()->wallItem, c.wallLook}, std::pair{Shop()->floorItem, c.floorLook},
                                  std::pair{Shop()->interiorItem, c.interiorLook}}) {
            const ButtonLook got = LookOf(*item);
            EXPECT_EQ(got.level, want.level);
            EXPECT_STREQ(got.badge, want.badge) << got.level;
            EXPECT_EQ(got.price, want.price);
            // The upgrade icon goes with having a next level, so it disappears together with the
            // badges at level 5.
            EXPECT_EQ(Shown(item->upgradeIcon), std::string(want.badge) != "none");
        }
        EXPECT_EQ(Shop()->moneyUI->moneyTxt->text(), std::to_string(c.money));
        // The view the autoplayer reads tells the same.
        const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::FurnitureShopScreen);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->phase, "open");
        for (auto [track, want] :
             {std::pair{"wall", c.wallLook}, std::pair{"floor", c.floorLook}, std::pair{"interior", c.interiorLook}}) {
            const std::string name = track;
            // A missing figure turns into "Level -1", which matches no expected text and fails
            // here instead of passing unnoticed.
            EXPECT_EQ("Level " + std::to_string(view->Figure(name + " level").value_or(-1)), want.level);
            // Each badge is checked for being up or down, so a second badge shown beside the right
            // one is noticed here, unlike in LookOf.
            for (const char* badge : {"free", "coins", "ads"})
                EXPECT_EQ(view->Figure(name + " " + badge), std::string(want.badge) == badge ? 1 : 0) << name << badge;
        }
    }
}

TEST(FurnitureShop, PayingExactlyThePriceLeavesNothingAndRedrawsEveryButton) {
    ShopGame s;
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 70);
    ASSERT_TRUE(s.Open());
    s.Tap(Shop()->floorItem);
    s.game.h().StepSeconds(1.2f);
    EXPECT_EQ(Db().GetFurnitureFloorId(), 1);
    EXPECT_EQ(Db().GetMoney(), 0);
    EXPECT_EQ(Shop()->moneyUI->moneyTxt->text(), "0");
    EXPECT_EQ(LookOf(*Shop()->floorItem).level, "Level 1");
    // With no money left the next floor level cannot be paid for, so the button must change from
    // coins to the advertisement.
    EXPECT_STREQ(LookOf(*Shop()->floorItem).badge, "ads");
    // The parlour picture follows the stored level: floor 1 is drawn from the path ending in 1.
    EXPECT_EQ(Shop()->parlour->floorContent->spriteSource().path, "Parlour/Floor/1");
}

TEST(FurnitureShop, TheHighestLevelTakesNoTapAndChargesNothing) {
    ShopGame s;
    ASSERT_TRUE(s.ok);
    s.Store(5, 0, 0, 5000);
    ASSERT_TRUE(s.Open());
    s.Tap(Shop()->wallItem);
    // Time is given for a purchase to go through, so that finding the store unchanged means
    // something.
    s.game.h().StepSeconds(0.5f);
    EXPECT_EQ(Db().GetFurnitureWallId(), 5);
    EXPECT_EQ(Db().GetMoney(), 5000);
}

// The button was drawn for a level and an amount of money; what counts is what the store holds when
// it is tapped.
TEST(FurnitureShop, ATapReadsTheLevelAndMoneyAgainAndChargesOnceForOneLevel) {
    ShopGame s;
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 1000);
    ASSERT_TRUE(s.Open());
    FurnitureUpgradeItem* floor = Shop()->floorItem;
    // The level the button was drawn for, 0, is taken before the click. The click moves the store
    // to level 1 and charges 70 of the 1000, so a repeat for level 0 no longer matches and is
    // refused, leaving 930.
    const int shown = floor->currentId;
    floor->OnClickMyButton();
    // The same level once more, as a doubled tap on a button not yet redrawn would ask.
    EXPECT_FALSE(floor->UpgradeComplete(FurnitureUpgradeItem::Payment::Coins, shown));
    EXPECT_EQ(Db().GetFurnitureFloorId(), 1);
    EXPECT_EQ(Db().GetMoney(), 930);

    // Money spent since the button was drawn: the coins are no longer there, nothing is bought.
    Db().SetMoney(400);
    ASSERT_TRUE(s.Open());
    // The shop was opened with 400, so the button offers the interior for 110 coins. Lowering the
    // store to 20 behind its back makes the offer stale at the moment of the tap.
    Db().SetMoney(20);
    s.Tap(Shop()->interiorItem);
    s.game.h().StepSeconds(0.5f);
    EXPECT_EQ(Db().GetFurnitureInteriorId(), 0);
    EXPECT_EQ(Db().GetMoney(), 20);
    EXPECT_STREQ(LookOf(*Shop()->interiorItem).badge, "ads") << "the button shows what the store holds now";
}

TEST(FurnitureShop, AWatchedAdvertisementGivesTheLevelThePlayerCannotAfford) {
    ShopGame s;
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 30);
    ASSERT_TRUE(s.Open());
    s.Tap(Shop()->interiorItem);
    // A second tap while the advertisement is on its way asks for nothing more.
    s.game.h().StepSeconds(0.05f);
    // The answer takes at least 0.1 seconds and about 0.05 have passed, so the first request is
    // still open.
    Shop()->interiorItem->OnClickMyButton();
    ASSERT_TRUE(s.game.h().StepUntil([] { return Db().GetFurnitureInteriorId() == 1; }, 5 * 60));
    // Longer than a whole further advertisement of about 1.1 seconds, so a second request would
    // have raised the interior to level 2 by now.
    s.game.h().StepSeconds(3);
    EXPECT_EQ(Db().GetFurnitureInteriorId(), 1);
    EXPECT_EQ(Db().GetMoney(), 30);
    // One view for each level from 0 to 5, indexed by the level.
    EXPECT_EQ(Shop()->parlour->interiors.size(), 6u);
    EXPECT_TRUE(Shown(Shop()->parlour->interiors[1]));
}

TEST(FurnitureShop, AnAdvertisementNotWatchedLeavesTheLevel) {
    ShopGame s(8, "skipped");
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 30);
    ASSERT_TRUE(s.Open());
    s.Tap(Shop()->interiorItem);
    s.game.h().StepSeconds(3);
    EXPECT_EQ(Db().GetFurnitureInteriorId(), 0);
    // The wait must end on a skipped advertisement too, or the button would stay blocked for
    // another try.
    EXPECT_FALSE(Shop()->interiorItem->waitingForAdvertisement());
}

// An answer that arrives after the shop has gone belongs to no screen any more.
TEST(FurnitureShop, ALateAdvertisementAnswerAfterLeavingDoesNothing) {
    // With 0.6 seconds of latency and one second of length, the answer is due about 1.6 seconds
    // after the click, which leaves time for the shop to go first.
    ShopGame s(8, "watched", 0.6f);
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 30);
    ASSERT_TRUE(s.Open());
    Shop()->interiorItem->OnClickMyButton();
    BootedGame::UI()->SpawnHomeScreenUI();
    ASSERT_TRUE(s.game.h().StepUntil([] { return Shop() == nullptr && Home() != nullptr; }, 60));
    // Runs past the moment when the answer is due, so that it really arrives with no shop there.
    s.game.h().StepSeconds(3);
    EXPECT_EQ(Db().GetFurnitureInteriorId(), 0);
    EXPECT_EQ(Db().GetMoney(), 30);
}

struct ModeCase {
    bool isNewDay;
    bool back, newDay;
};

TEST(FurnitureShop, EachModeShowsItsOwnExitAndBothLeadHome) {
    for (const ModeCase c : {ModeCase{false, true, false}, ModeCase{true, false, true}}) {
        SCOPED_TRACE(c.isNewDay ? "new day" : "from the parlour");
        // Each mode gets a newly booted game, so the second case does not start from the screens
        // the first one left.
        ShopGame s;
        ASSERT_TRUE(s.ok);
        s.Store(2, 1, 3, 640);
        if (c.isNewDay) {
            ASSERT_TRUE(s.Open(true));
        } else {
            // From the parlour, through its furniture button.
            ASSERT_TRUE(s.game.h().StepUntil([] { return Home() && !BootedGame::UI()->IsTransition(); }, 60));
            s.Tap(Home()->furnitureShopBtn);
            ASSERT_TRUE(s.Settle());
        }
        EXPECT_EQ(Shop()->isNewDay(), c.isNewDay);
        EXPECT_EQ(Shown(Shop()->backBtn), c.back);
        EXPECT_EQ(Shown(Shop()->newdayBtn), c.newDay);
        s.game.h().StepSeconds(0.5f);
        Shoot(c.isNewDay ? "furniture-shop-new-day" : "furniture-shop");
        // Just one exit is visible in each mode, and the tap has to go to that one.
        s.Tap(c.isNewDay ? Shop()->newdayBtn : Shop()->backBtn);
        ASSERT_TRUE(s.game.h().StepUntil([] { return Shop() == nullptr && Home() != nullptr; }, 3 * 60));
    }
}

TEST(FurnitureShop, TheParlourButtonOpensTheShopAndItsGuideLeadsToTheFreeWall) {
    ShopGame s(3);
    ASSERT_TRUE(s.ok);
    // The home screen's own guide must be up first, since at step 3 it is what leads to the
    // furniture button. Opening the shop then moves the tutorial to step 4.
    ASSERT_TRUE(s.game.h().StepUntil([] { return Home() && Home()->IsGuideShowing(); }, 3 * 60));
    s.Tap(Home()->furnitureShopBtn);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(Db().GetTutIndex(), 4);
    EXPECT_FALSE(Shop()->isNewDay());
    ASSERT_TRUE(s.game.h().StepUntil([] { return Shown(Shop()->guide->handRect); }, 60));
    // While guiding, the wall button is moved under the guide, which lifts it above the dark cover
    // and keeps it tappable.
    EXPECT_EQ(Shop()->wallItem->transform()->parent(), Shop()->guide->transform());
    EXPECT_EQ(CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::FurnitureShopScreen)->phase, "guiding to the wall");
    Shoot("furniture-shop-tutorial");

    // Under the dark cover only the wall can be taken.
    s.Store(0, 0, 0, 1000);
    // The stored 1000 would easily pay the floor's 70, so if nothing is bought it is the cover
    // that stopped the tap and not the price.
    s.Tap(Shop()->floorItem);
    s.game.h().StepSeconds(0.2f);
    EXPECT_EQ(Db().GetFurnitureFloorId(), 0);

    s.Tap(Shop()->wallItem);
    s.game.h().StepSeconds(0.1f);
    EXPECT_EQ(Db().GetFurnitureWallId(), 1);
    // The first wall level is free, so the money stays untouched.
    EXPECT_EQ(Db().GetMoney(), 1000);
    EXPECT_EQ(Db().GetTutIndex(), 5);
    // The purchase counts at once, but the button returns to its usual parent a little later, so
    // the put-back is checked after a further wait.
    s.game.h().StepSeconds(0.3f);
    EXPECT_FALSE(Shop()->IsGuideShowing());
    EXPECT_EQ(Shop()->wallItem->transform()->parent(), Shop()->upgradeTrans);
}

TEST(FurnitureShop, AtTheUpgradeStepAnyUpgradeMovesTheTutorialOn) {
    ShopGame s(4);
    ASSERT_TRUE(s.ok);
    // Exactly the price of the first floor level, so the direct call below can pay with coins.
    s.Store(0, 0, 0, 70);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(Shop()->IsGuideShowing());
    // The floor bought instead of the guided wall (the guide shows on both buttons' screen alike).
    EXPECT_TRUE(Shop()->floorItem->UpgradeComplete(FurnitureUpgradeItem::Payment::Coins, 0));
    EXPECT_EQ(Db().GetTutIndex(), 5);
}

// The free wall taken before the upgrade step came round: the step is done at the next visit, with
// no guide pointing at a wall that now costs coins.
TEST(FurnitureShop, AShopOpenedAtTheUpgradeStepWithTheWallTakenMovesOnWithoutAGuide) {
    ShopGame s(4);
    ASSERT_TRUE(s.ok);
    for (const bool isNewDay : {false, true}) {
        // Both passes share one game and the first leaves the tutorial at step 5, so the step is
        // set back before each opening.
        Db().SetTutIndex(4);
        s.Store(1, 0, 0, 0);
        ASSERT_TRUE(s.Open(isNewDay));
        EXPECT_EQ(Db().GetTutIndex(), 5) << (isNewDay ? "new day" : "from the parlour");
        // Gives a guide that starts late the time to appear before its absence is checked.
        s.game.h().StepSeconds(0.5f);
        EXPECT_FALSE(Shop()->IsGuideShowing());
    }
}

// The guide's put-back waits on the shop; released with it, it never runs on another screen.
TEST(FurnitureShop, TheGuidesPutBackEndsWithTheShop) {
    ShopGame s(4);
    ASSERT_TRUE(s.ok);
    s.Store(0, 0, 0, 0);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.game.h().StepUntil([] { return Shown(Shop()->guide->handRect); }, 60));
    s.Tap(Shop()->wallItem);
    // Long enough for the tap to count, but well before the button is put back, so the shop is
    // left with the put-back still pending.
    s.game.h().StepSeconds(0.02f);
    BootedGame::UI()->SpawnHomeScreenUI();
    ASSERT_TRUE(s.game.h().StepUntil([] { return Shop() == nullptr && Home() != nullptr; }, 60));
    // Passes the time at which the put-back would have run. The level and the tutorial step were
    // stored at the tap and must survive leaving the shop.
    s.game.h().StepSeconds(1);
    EXPECT_EQ(Db().GetFurnitureWallId(), 1);
    EXPECT_EQ(Db().GetTutIndex(), 5);
}

}  // namespace
}  // namespace FurnitureShopTest
