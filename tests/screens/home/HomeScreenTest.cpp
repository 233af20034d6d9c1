// The home screen in the whole game, booted headless: what it shows from the stored game, the
// customer it brings in with her request, and what its buttons start. A customer's stations are
// played by their own scenario tests; here her gameplay is ended the way the last station ends it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIGuideController.h"
#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AppEvents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "progression/tools/ToolUnlockScreenController.h"
#include "progression/wheel/LuckyCoinScreenController.h"
#include "progression/wheel/LuckyWheelScreenController.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/handresult/HandResultUIController.h"
#include "screens/home/HomeScreenUIController.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/widgets/SettingsPopupController.h"
#include "screens/widgets/ParlourView.h"
#include "sdk/services/EventLog.h"
#include "tests/support/BootedGame.h"
#include "tests/support/LogCapture.h"

namespace HomeTest {
namespace {

using CoreUI::HomeScreenUIController;
using DataCore::DataBaseManager;
using GamePlay::CustomerRequestType;
using GameplayTest::BootedGame;

// Looked up again on each call and dereferenced unchecked, so a game must already be booted. Tests
// write the stored state through this and then open the home screen again to see it drawn.
DataBaseManager& Db() { return *DataBaseManager::Instance(); }
GameController& Game() { return *GameController::Instance(); }
// Null while another screen has taken the home screen's place, which is how the tests detect that
// gameplay has begun or that the parlour is back. The UI manager itself is not checked, so it must
// exist before this is called.
HomeScreenUIController* Screen() { return BootedGame::UI()->homeScrUI.Get(); }

// A null widget counts as not shown, so callers can pass a pointer unchecked. The test is on the
// whole hierarchy: an active button under a hidden parent is not shown either.
bool Shown(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even if the widget is
// scaled: (100, 40) and (300, 100) give (200, 70). The widget must carry a RectTransform, since
// the cast result is used without a check.
Engine::Vec2 CentreOf(const Engine::GameObject& widget) {
    const auto corners = dynamic_cast<const Engine::RectTransform*>(widget.transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The picture an image shows is the one the store holds for that path (textures are shared).
bool ShowsStreaming(const Engine::UIImage* image, const std::string& path) {
    // The cache key is built from the resolved file, so the path has to resolve before the lookup.
    // A missing image, sprite or file returns false here and shows up as a failed expectation in
    // the test.
    const auto file = Engine::StreamingAssets::Resolve(path);
    if (!image || !image->sprite() || !file) return false;
    return image->sprite()->texture() == Engine::TextureCache::Get().Find("streaming:" + file->generic_string());
}
bool ShowsResource(const Engine::UIImage* image, const std::string& path) {
    // Textures are compared rather than sprites, so two sprite objects cut from the same texture
    // count as the same picture.
    const auto expected = Engine::SpriteStore::Load(path);
    return image && image->sprite() && expected && image->sprite()->texture() == expected->texture();
}

// Counts matching lines, not matches: a line holding the needle twice adds one. A file that cannot
// be opened gives 0, because the first getline already fails.
int CountLines(const std::filesystem::path& file, const std::string& needle) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
    return n;
}
// The closing quote after the name makes the match exact, so asking for "end_day00" does not also
// count a longer name starting the same way. The match depends on service and name being written
// next to each other, in this order and without spaces.
int Events(const std::string& service, const std::string& name) {
    return CountLines(HalcyraSDK::Services::EventLog::File(),
                      "\"service\":\"" + service + "\",\"name\":\"" + name + "\"");
}
int AnalyticsEvents(const std::string& name) { return Events("analytics", name); }

// The finish word is pasted between the two raw strings as it is, so it must need no JSON
// escaping. With "closed" the text ends in "autoFinish": "closed"}}}. The short latency and length
// let a test sit through a whole advertisement in a few simulated seconds.
std::string AdSettings(const char* finish) {
    return std::string(R"({"sdk": {"ads": {"latencySeconds": 0.1, "lengthSeconds": 1, "autoFinish": ")") + finish +
           R"("}}})";
}

// Pictures are an optional by-product: with the variable unset nothing is captured, and a failed
// capture is passed over without failing the test.
void Shoot(const char* name) {
    const char* dir = std::getenv("PINAVELI_SCREENS_DIR");
    if (!dir) return;
    Engine::Image frame;
    if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/" + name + ".png");
}

// After her last station the grading screen comes up; the player takes the pay as it is, and the
// parlour comes back once the coins have landed.
bool TakeThePay(Testing::AppHarness& h) {
    // Fetched anew on each call instead of kept, because the grading screen does not exist yet
    // when the wait starts.
    auto grading = [] {
        CoreUI::UIManager* ui = BootedGame::UI();
        return ui ? ui->gradingScrUI.Get() : nullptr;
    };
    // The button is pressed only once the grading has been revealed; if that does not happen
    // within the limit the caller gets false.
    if (!h.StepUntil([&] { return grading() && grading()->revealed(); }, 6 * 60)) return false;
    grading()->OnClickTksButton();
    // True means that paying has started, not that it is over. The caller still has to wait for
    // the home screen to return.
    return grading() && grading()->paying();
}

// After the first and the last customer of a day the lucky wheel comes between the pay and the
// parlour: it is spun, and its prize taken (free in the tutorial) or skipped.
bool PassTheWheel(Testing::AppHarness& h) {
    CoreUI::UIManager* ui = BootedGame::UI();
    if (!h.StepUntil([&] { return ui->homeScrUI.Get() || ui->luckyWheelScr.Get(); }, 6 * 60)) return false;
    CoreUI::LuckyWheelScreenController* wheel = ui->luckyWheelScr.Get();
    if (!wheel) return true;
    if (!h.StepUntil([&] { return !ui->IsTransition(); }, 3 * 60)) return false;
    ui->luckyWheelScr.Get()->OnClickSpinButton();
    if (!h.StepUntil([&] { return ui->luckyCoinScr.Get() || ui->toolUnlockScr.Get(); }, 6 * 60)) return false;
    h.Step(2);
    const bool coins = ui->luckyCoinScr.Get() != nullptr;
    if (CoreUI::LuckyCoinScreenController* coin = ui->luckyCoinScr.Get())
        coin->OnClickSkipButton();
    else if (CoreUI::ToolUnlockScreenController* unlock = ui->toolUnlockScr.Get())
        Shown(unlock->freeBtn) ? unlock->OnClickFreeButton() : unlock->OnClickSkip();
    // After the day's last customer the coins lead to the furniture shop of the new day.
    if (!coins || !GameController::Instance()->isLastCustomerToday) return true;
    if (!h.StepUntil([&] { return ui->furnitureShopScr.Get() && !ui->IsTransition(); }, 3 * 60)) return false;
    if (!ui->furnitureShopScr.Get()->isNewDay()) return false;
    ui->furnitureShopScr.Get()->OnClickNewDayButton();
    return true;
}

// The booted game on its home screen.
// The finished hand is shown and photographed; its ribbon's button leads on, as a player taps it.
bool LeaveTheFinishedHand(BootedGame& game) {
    auto ribbon = []() -> const Engine::Button* {
        CoreUI::GameScreenUIController* screen = BootedGame::UI()->gameScrUI.Get();
        auto* banner = screen ? dynamic_cast<CoreUI::HandResultUIController*>(screen->handResultUI) : nullptr;
        return banner && banner->myBtn && banner->myBtn->IsInteractable() && Shown(banner->myBtn) ? banner->myBtn
                                                                                                  : nullptr;
    };
    if (!game.h().StepUntil([&] { return ribbon() != nullptr && !BootedGame::UI()->IsTransition(); }, 6 * 60))
        return false;
    game.h().Tap(CentreOf(*ribbon()->gameObject()));
    return true;
}

class Parlour {
public:
    // The default tutorial index, 8, is one at which the home screen shows no guide, so ordinary
    // tests see the parlour without it.
    explicit Parlour(int tutIndex = 8, const char* adFinish = "watched") : game(tutIndex, AdSettings(adFinish)) {
        // The order matters: if the boot failed, the short circuit keeps Screen() from being
        // polled on a game that is not there.
        ok = game.ok && game.h().StepUntil([] { return Screen() != nullptr; }, 5 * 60) && WaitForButtons();
    }

    // Opens the screen again on what the store now holds, as coming back from a shop does.
    bool Reopen() {
        BootedGame::UI()->SpawnHomeScreenUI();
        return WaitForButtons();
    }
    // The customer has walked in and her buttons are up.
    bool WaitForButtons() {
        return game.h().StepUntil(
            [] {
                const HomeScreenUIController* s = Screen();
                return s && (Shown(s->startBtn) || Shown(s->vipBtn));
            },
            6 * 60);
    }
    void Tap(const Engine::Component* widget) { game.h().Tap(CentreOf(*widget->gameObject())); }
    bool WaitForGameplay() {
        return game.h().StepUntil(
            [] {
                const GamePlay::GamePlayController* s = BootedGame::Sequencer();
                return s && s->gameObject()->activeInHierarchy() && !BootedGame::UI()->IsTransition();
            },
            6 * 60);
    }
    // Her last station is done: the sequencer ends her as the decorations do.
    bool FinishCustomer() {
        GamePlay::GamePlayController* sequencer = BootedGame::Sequencer();
        if (!sequencer) return false;
        sequencer->GameplayCompleted();
        if (!LeaveTheFinishedHand(game) || !TakeThePay(game.h()) || !PassTheWheel(game.h())) return false;
        return game.h().StepUntil([] { return Screen() != nullptr && !BootedGame::UI()->IsTransition(); }, 8 * 60) &&
               WaitForButtons();
    }
    // Interstitials asked for so far: each request either waits for the interval or is eligible.
    int InterstitialRequests() const {
        int n = Events("attribution", "af_inters_ad_eligible");
        for (const auto& line : log.lines) n += line.text.find("Interstitial threshold") != std::string::npos;
        return n;
    }

    // Declared ahead of the game on purpose of order: members are built top to bottom and
    // destroyed in reverse, so the capture is in place while the game boots and is still there
    // when it shuts down.
    Testing::LogCapture log;
    BootedGame game;
    bool ok = false;
};

// The first three are written to the store; markers is the number of hands expected to be visible
// on that day.
struct Stored {
    int day, served, money, markers;
};

TEST(HomeScreen, ShowsTheStoredDayMoneyAndServedMarkers) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    // Days 0 and 2 show three markers, days 3 and 9 show five. In the third case, with four served
    // on day 3, all five are visible, markers 0 to 3 carry the completed hand and marker 4 does
    // not.
    for (const Stored s : {Stored{0, 0, 0, 3}, Stored{2, 2, 370, 3}, Stored{3, 4, 1234, 5}, Stored{9, 1, 99999, 5}}) {
        SCOPED_TRACE("day " + std::to_string(s.day) + ", served " + std::to_string(s.served));
        Db().SetGameDay(s.day);
        Db().SetCurrentCustomerToday(s.served);
        Db().SetMoney(s.money);
        ASSERT_TRUE(p.Reopen());
        HomeScreenUIController* home = Screen();
        EXPECT_EQ(home->dayTxt->text(), "Day " + std::to_string(s.day));
        EXPECT_EQ(home->moneyTxt->text(), std::to_string(s.money));
        // An assertion that stops the test, since the loop below indexes five entries.
        ASSERT_EQ(home->hands.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const Engine::UIImage* marker = home->hands[static_cast<std::size_t>(k)];
            EXPECT_EQ(Shown(marker), k < s.markers) << "marker " << k;
            // Checked for hidden markers too, so a hand beyond the day's number must not carry the
            // completed picture either.
            EXPECT_EQ(marker->sprite() == home->completedHand, k < s.served) << "marker " << k;
        }
    }
}

TEST(HomeScreen, ShowsTheWallFloorAndInteriorOfTheStoredLevels) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    // A level past the pictures is no level a shop sells: read as a new player's level 0.
    for (const std::array<int, 3> levels :
         {std::array{0, 0, 0}, std::array{2, 4, 1}, std::array{5, 5, 5}, std::array{9, 7, 6}, std::array{1, 0, 3}}) {
        Db().SetFurnitureWallId(levels[0]);
        Db().SetFurnitureFloorId(levels[1]);
        Db().SetFurnitureInteriorId(levels[2]);
        ASSERT_TRUE(p.Reopen());
        auto shown = [](int level) { return std::to_string(level <= 5 ? level : 0); };
        const CoreUI::ParlourView* room = Screen()->parlour;
        ASSERT_NE(room, nullptr);
        EXPECT_TRUE(ShowsResource(room->wallContent, "Parlour/Wall/" + shown(levels[0])));
        EXPECT_TRUE(ShowsResource(room->floorContent, "Parlour/Floor/" + shown(levels[1])));
        ASSERT_EQ(room->interiors.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Shown(room->interiors[static_cast<std::size_t>(i)]), i <= (levels[2] <= 5 ? levels[2] : 0))
                << "interior object " << i << " at interior level " << levels[2];
    }
    for (const int level : {0, 2, 5}) {
        Db().SetFurnitureWallId(level);
        Db().SetFurnitureFloorId(level);
        Db().SetFurnitureInteriorId(level);
        ASSERT_TRUE(p.Reopen());
        p.game.h().StepSeconds(1);
        Shoot(("home-parlour-level-" + std::to_string(level)).c_str());
    }
}

TEST(HomeScreen, TheFurnitureBadgeMarksANextLevelThePlayerCanAfford) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    // The cases sit on both sides of a price. With all three at level 1 the cheapest step decides,
    // so 349 shows no badge and 350 does. With floor and interior at 5 only the wall is left, and
    // the badge turns on between 369 and 370.
    struct Case {
        int wall, floor, interior, money;
        bool badge;
    };
    // Next wall 370 at level 1, next floor 350 at level 1, next interior 350 at level 1; the last
    // levels have nothing after them.
    for (const Case c : {Case{1, 1, 1, 349, false}, Case{1, 1, 1, 350, true}, Case{1, 5, 5, 369, false},
                         Case{1, 5, 5, 370, true}, Case{5, 5, 5, 99999, false}, Case{5, 5, 1, 350, true}}) {
        Db().SetFurnitureWallId(c.wall);
        Db().SetFurnitureFloorId(c.floor);
        Db().SetFurnitureInteriorId(c.interior);
        Db().SetMoney(c.money);
        ASSERT_TRUE(p.Reopen());
        EXPECT_EQ(Shown(Screen()->furnitureUpgrade), c.badge)
            << c.wall << "/" << c.floor << "/" << c.interior << " with " << c.money;
    }
}

TEST(HomeScreen, TheToolBadgeMarksAToolTheDayHasMadeAvailable) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    // Tool 2 of each kind comes on day 1.
    Db().SetGameDay(0);
    ASSERT_TRUE(p.Reopen());
    EXPECT_FALSE(Shown(Screen()->toolUpgrade));
    Db().SetGameDay(1);
    ASSERT_TRUE(p.Reopen());
    EXPECT_TRUE(Shown(Screen()->toolUpgrade));
    // The day stays at 1 here. Taking tool 2 of all three kinds leaves nothing new on offer, which
    // is why the badge goes away again.
    Db().SetUnlockedForm(2);
    Db().SetUnlockedFile(2);
    Db().SetUnlockedDrill(2);
    ASSERT_TRUE(p.Reopen());
    EXPECT_FALSE(Shown(Screen()->toolUpgrade));
}

TEST(HomeScreen, ACustomerListThatNamesNoCustomerIsDrawnAgainForTheDay) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetGameDay(4);
    Db().SetCurrentCustomerToday(2);
    struct Case {
        const char* name;
        std::vector<int> list;
        std::vector<const char*> warnings;  // what each warning names, in order
    };
    for (const Case& c :
         {Case{"an empty list", {}, {"LIST_CUSTOMER_ID_TODAY_PINAVELI"}},
          Case{"ids of no customer", {99, 98}, {"CustomerDataSO/", "customer list"}}}) {
        SCOPED_TRACE(c.name);
        const std::vector<int>& list = c.list;
        Db().SetListCustomerIDToday(list);
        p.log.warnings.clear();
        ASSERT_TRUE(p.Reopen());
        ASSERT_TRUE(Game().customerData.so);
        EXPECT_EQ(Game().customerData.so->id, Db().GetCustomerIDToday());
        EXPECT_EQ(Db().GetGameDay(), 4);
        EXPECT_EQ(Db().GetCurrentCustomerToday(), 2);
        // A list with no id is drawn again where it is read; ids of no customer once the asset
        // is missing. Recovered from, so warnings and never an error.
        ASSERT_EQ(p.log.warnings.size(), c.warnings.size());
        for (std::size_t i = 0; i < c.warnings.size(); ++i)
            EXPECT_NE(p.log.warnings[i].find(c.warnings[i]), std::string::npos) << p.log.warnings[i];
    }
}

// The tutorial index is given at boot, while the customer total and the list are written
// afterwards. The type is the request expected from that combination, and the name also labels the
// test and its picture.
struct RequestCase {
    const char* name;
    int tutIndex;
    int totalCustomer;
    std::vector<int> customers;
    CustomerRequestType type;
};

class TheBubble : public ::testing::TestWithParam<RequestCase> {};

TEST_P(TheBubble, ShowsTheRequestChosenForHer) {
    const RequestCase& c = GetParam();
    Parlour p(c.tutIndex);
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(c.totalCustomer);
    Db().SetListCustomerIDToday(c.customers);
    ASSERT_TRUE(p.Reopen());
    // The bubble pops two seconds after she has come in.
    p.game.h().StepSeconds(1.5f);
    HomeScreenUIController* home = Screen();
    const GamePlay::CustomerFullData& customer = Game().customerData;
    ASSERT_TRUE(customer.so);
    // The front of the list is the customer who comes in.
    EXPECT_EQ(customer.so->id, c.customers.front());
    EXPECT_EQ(customer.request.type, c.type);
    ASSERT_TRUE(Shown(home->requestRect));
    EXPECT_NEAR(home->requestRect->localScale().x, HomeScreenUIController::BUBBLE_SCALE, 1e-3);
    const std::string id = std::to_string(customer.request.id);
    // Each kind of request takes its picture from a different place, some from streaming files and
    // some from resources, so the check has to follow the type.
    switch (c.type) {
        case CustomerRequestType::Color:
            EXPECT_TRUE(ShowsStreaming(home->requestIcon, "ColorIcons/Powders/Normal/" + id + "/Icon.png"));
            break;
        case CustomerRequestType::Shape:
            EXPECT_TRUE(ShowsStreaming(home->requestIcon, "ShapeRequestIcons/" + id + ".png"));
            break;
        case CustomerRequestType::Stencil:
            EXPECT_TRUE(ShowsStreaming(home->requestIcon, "Stencils/" + id + "/Icon.png"));
            break;
        case CustomerRequestType::Accessory:
            EXPECT_TRUE(ShowsResource(home->requestIcon, "Accessories/" + id + "/Icon"));
            break;
        case CustomerRequestType::Marble:
            EXPECT_TRUE(
                ShowsResource(home->requestIcon, GamePlay::DataAssets::LoadMarbleDataSO(customer.request.id)->icon));
            break;
        case CustomerRequestType::None:
            // Only a VIP shows a bubble without a request: the VIP mark.
            EXPECT_TRUE(customer.so->isVip);
            EXPECT_EQ(home->requestIcon->sprite(), home->unlockAllSp);
            break;
    }
    // The plate backs stencils only.
    EXPECT_EQ(Shown(home->requestBg), c.type == CustomerRequestType::Stencil);
    // A VIP is served or let go; anyone else is started.
    const bool vip = customer.so->isVip;
    // The two sets of controls exclude each other: a VIP has serve and decline, anyone else has
    // start and its hint.
    EXPECT_EQ(Shown(home->vipBtn), vip);
    EXPECT_EQ(Shown(home->tksBtn), vip);
    EXPECT_EQ(Shown(home->startBtn), !vip);
    EXPECT_EQ(Shown(home->taptostartGO), !vip);
    Shoot((std::string("home-") + c.name).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, TheBubble,
    ::testing::Values(RequestCase{"second-customer", 8, 1, {2, 10, 3, 4, 5, 6}, CustomerRequestType::Color},
                      RequestCase{"stencil-tutorial", 6, 3, {3, 4, 5, 6, 7}, CustomerRequestType::Stencil},
                      RequestCase{"marble-tutorial", 7, 4, {4, 5, 6, 7, 8}, CustomerRequestType::Marble},
                      RequestCase{"vip", 8, 5, {10, 5, 6, 7, 8}, CustomerRequestType::None}),
    [](const ::testing::TestParamInfo<RequestCase>& info) {
        std::string name = info.param.name;
        // Test names in this framework may hold only letters, digits and underscores, so
        // "second-customer" becomes "second_customer". The picture's file name keeps the dash.
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

TEST(HomeScreen, ADoubleTapOnStartPlaysOneCustomer) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(3);
    Db().SetCurrentCustomerToday(1);
    ASSERT_TRUE(p.Reopen());
    const int flag = Db().GetOddOrEventRequest();
    // A copy, taken before the tap, because the game's own record is what the test later compares
    // against it.
    const GamePlay::CustomerFullData chosen = Game().customerData;
    HomeScreenUIController* home = Screen();
    p.Tap(home->startBtn);
    p.game.h().Step(2);
    // Presses the button object directly, so the second press arrives even if the screen would no
    // longer pass a tap on to it.
    home->startBtn->Press();  // a second tap reaching it however it may
    p.game.h().Step(1);
    EXPECT_TRUE(p.WaitForGameplay());
    // Accepted once: the alternation moved once, one start event, she is the one who will walk out.
    EXPECT_NE(Db().GetOddOrEventRequest(), flag);
    // The event counts customers from one: with one already served on day 0, the one being started
    // is customer02. A second accepted press would log it twice.
    EXPECT_EQ(AnalyticsEvents("start_day00_customer02"), 1);
    EXPECT_EQ(Game().prevCustomerData.so, chosen.so);
    EXPECT_EQ(Game().customerData.request.type, chosen.request.type);
    EXPECT_EQ(Game().customerData.request.id, chosen.request.id);
    EXPECT_EQ(Screen(), nullptr);  // the gameplay screen has replaced the home screen
}

// What the autoplayer and tests read instead of the controller: the phase follows the customer in,
// the buttons are the screen's own with their state, and there is no view once the screen has gone.
TEST(HomeScreen, ItsPublishedViewFollowsTheCustomerFromArrivalToStart) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(3);
    Db().SetCurrentCustomerToday(1);
    BootedGame::UI()->SpawnHomeScreenUI();
    ASSERT_TRUE(p.game.h().StepUntil([] { return Screen() != nullptr; }, 60));
    auto view = [] { return CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::HomeScreenUI); };
    const std::optional<CoreUI::ScreenView> arriving = view();
    ASSERT_TRUE(arriving);
    EXPECT_EQ(arriving->name, "HomeScreen");
    EXPECT_EQ(arriving->phase, "customer arriving");
    EXPECT_FALSE(arriving->FindButton("StartButton")->usable);

    ASSERT_TRUE(p.WaitForButtons());
    const std::optional<CoreUI::ScreenView> waiting = view();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->phase, "waiting for the player");
    const CoreUI::ButtonView* start = waiting->FindButton("StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->usable);
    EXPECT_EQ(start->button, Screen()->startBtn);
    EXPECT_FALSE(waiting->FindButton("VipButton")->usable);
    EXPECT_EQ(waiting->Figure("day"), Db().GetGameDay());
    EXPECT_EQ(waiting->Figure("vip"), 0);

    p.Tap(Screen()->startBtn);
    p.game.h().Step(2);
    const std::optional<CoreUI::ScreenView> starting = view();
    ASSERT_TRUE(starting);
    EXPECT_EQ(starting->phase, "starting");
    EXPECT_FALSE(starting->FindButton("StartButton")->usable);
    ASSERT_TRUE(p.WaitForGameplay());
    EXPECT_FALSE(view()) << "no home screen, no view";
}

TEST(HomeScreen, AServedCustomerWalksOutAndTheNextComesIn) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(2);
    Db().SetCurrentCustomerToday(1);
    ASSERT_TRUE(p.Reopen());
    // Only the id is kept, since the customer data will belong to the next customer by the time it
    // is compared.
    const int first = Game().customerData.so->id;
    const int before = p.InterstitialRequests();
    p.Tap(Screen()->startBtn);
    ASSERT_TRUE(p.WaitForGameplay());
    EXPECT_EQ(p.InterstitialRequests(), before) << "starting a customer is no break for an advertisement";
    ASSERT_TRUE(p.FinishCustomer());
    // The break between two customers asks twice, as her last station ends and as the finished
    // hand is left; the interval between advertisements lets at most one of them show.
    EXPECT_EQ(p.InterstitialRequests(), before + 2);
    EXPECT_EQ(Db().GetCurrentCustomerToday(), 2);
    EXPECT_EQ(Db().GetTotalCustomer(), 3);
    EXPECT_NE(Game().customerData.so->id, first);
    EXPECT_EQ(Game().customerData.so->id, Db().GetCustomerIDToday());
    EXPECT_FALSE(Game().prevCustomerData.so) << "her walk out has been played";
    // The served count went from 1 to 2, so the second marker, at index 1, is now completed.
    EXPECT_EQ(Screen()->hands[1]->sprite(), Screen()->completedHand);
}

TEST(HomeScreen, ComingBackToTheAppAsksForOneInterstitialAndTheParlourStaysAsItWas) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    const int before = p.InterstitialRequests();
    const GamePlay::CustomerFullData shown = Game().customerData;
    // Losing and regaining focus is a trip out of the app and back; the step between lets the game
    // run a frame while it is away.
    Engine::AppEvents::RaiseFocus(false);
    p.game.h().Step(1);
    Engine::AppEvents::RaiseFocus(true);
    p.game.h().StepSeconds(1);
    EXPECT_EQ(p.InterstitialRequests(), before + 1);
    EXPECT_EQ(Game().customerData.so, shown.so);
    EXPECT_EQ(Game().customerData.request.id, shown.request.id);
    // Buttons of the parlour are no break for one.
    p.Tap(Screen()->nailShopBtn);
    p.game.h().StepSeconds(1);
    EXPECT_EQ(p.InterstitialRequests(), before + 1);
}

TEST(HomeScreen, TheDaysLastCustomerAdvancesTheDay) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(3);
    // Day 0 has three places, so with two served the next customer is the last. Finishing her
    // would make three, and instead the day becomes 1 and the count returns to 0.
    Db().SetCurrentCustomerToday(2);
    ASSERT_TRUE(p.Reopen());
    p.Tap(Screen()->startBtn);
    ASSERT_TRUE(p.WaitForGameplay());
    ASSERT_TRUE(p.FinishCustomer());
    EXPECT_EQ(Db().GetGameDay(), 1);
    EXPECT_EQ(Db().GetCurrentCustomerToday(), 0);
    HomeScreenUIController* home = Screen();
    EXPECT_EQ(home->dayTxt->text(), "Day 1");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(home->hands[static_cast<std::size_t>(k)]->sprite(), home->inprogressHand);
    EXPECT_EQ(AnalyticsEvents("end_day00"), 1);
    EXPECT_EQ(AnalyticsEvents("start_day01"), 1);
}

TEST(HomeScreen, DecliningAVipBringsTheNextCustomerWithoutUsingASlot) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    Db().SetTotalCustomer(5);
    Db().SetCurrentCustomerToday(1);
    // Customer 11 at the front is the VIP. Declining her drops her from the list, so 5 is next,
    // while the served count stays 1 and the total stays 5.
    Db().SetListCustomerIDToday(std::vector<int>{11, 5, 6, 7, 8});
    ASSERT_TRUE(p.Reopen());
    ASSERT_TRUE(Game().customerData.so->isVip);
    const int before = p.InterstitialRequests();
    p.Tap(Screen()->tksBtn);
    // One step is enough for her buttons and bubble to go; the wait afterwards is for the next
    // customer to walk in.
    p.game.h().Step(1);
    EXPECT_FALSE(Shown(Screen()->vipBtn));
    EXPECT_FALSE(Shown(Screen()->requestRect));
    ASSERT_TRUE(p.WaitForButtons());
    EXPECT_EQ(Game().customerData.so->id, 5);
    EXPECT_EQ(Db().GetCustomerIDToday(), 5);
    EXPECT_EQ(Db().GetCurrentCustomerToday(), 1);
    EXPECT_EQ(Db().GetTotalCustomer(), 5);
    EXPECT_TRUE(Shown(Screen()->startBtn));
    EXPECT_EQ(BootedGame::Sequencer(), nullptr);
    EXPECT_EQ(p.InterstitialRequests(), before);
}

TEST(HomeScreen, AVipIsServedOnlyAfterHerAdvertisementWasWatched) {
    // Each pass boots its own game, because the way the advertisement ends is part of the settings
    // given at boot.
    for (const char* finish : {"closed", "watched"}) {
        SCOPED_TRACE(finish);
        Parlour p(8, finish);
        ASSERT_TRUE(p.ok);
        Db().SetListCustomerIDToday(std::vector<int>{12, 5, 6, 7, 8});
        ASSERT_TRUE(p.Reopen());
        p.Tap(Screen()->vipBtn);
        const bool watched = std::string(finish) == "watched";
        // Longer than the 0.1 seconds of latency plus the 1 second of advertisement, so its
        // outcome is known before the checks.
        p.game.h().StepSeconds(3);
        if (watched) {
            EXPECT_TRUE(p.WaitForGameplay());
            EXPECT_EQ(Game().customerData.so->id, 12);
            EXPECT_EQ(AnalyticsEvents("start_day00_customer01"), 1);
        } else {
            ASSERT_NE(Screen(), nullptr);
            EXPECT_TRUE(Shown(Screen()->vipBtn)) << "she may be tried again or let go";
            EXPECT_TRUE(Shown(Screen()->tksBtn));
            EXPECT_EQ(BootedGame::Sequencer(), nullptr);
        }
    }
}

TEST(HomeScreen, TheSettingsAndTheNailShopOpenFromTheirButtons) {
    Parlour p;
    ASSERT_TRUE(p.ok);
    const Engine::GameObject* notice = p.game.h().Find("Canvas/GuideText");
    ASSERT_NE(notice, nullptr);
    HomeScreenUIController* home = Screen();
    // The settings popup exists: its button opens it, with no notice.
    p.Tap(home->settingBtn);
    p.game.h().Step(2);
    CoreUI::SettingsPopupController* settings = BootedGame::UI()->settingsPop.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Shown(notice));
    ASSERT_NE(settings->backBtn, nullptr);
    p.game.h().StepSeconds(1.0f);  // its back button wakes once the popup has zoomed in
    p.Tap(settings->backBtn);
    p.game.h().StepSeconds(1.0f);
    // The nail shop, with the collection, exists: it takes the place of the parlour.
    p.Tap(home->nailShopBtn);
    ASSERT_TRUE(p.game.h().StepUntil([] { return CoreUI::SpawnBindings::IsPresent(CoreUI::SpawnSlot::NailShopScreen); }, 60));
    EXPECT_FALSE(Shown(notice));
    p.game.h().Step(2);
    EXPECT_EQ(Screen(), nullptr);
}

TEST(HomeScreen, AFreshInstallPlaysTheTutorialCustomerAndThenOpensTheParlour) {
    BootedGame game(1);
    ASSERT_TRUE(game.ok);
    // No parlour yet: the tutorial customer comes straight in, with three steps.
    ASSERT_TRUE(game.h().StepUntil([] { return BootedGame::Sequencer() != nullptr; }, 5 * 60));
    EXPECT_EQ(Screen(), nullptr);
    // Her guided choice moves the tutorial on, then her last station ends her.
    Db().AdvanceTutIndexFrom(1);
    BootedGame::Sequencer()->GameplayCompleted();
    ASSERT_TRUE(LeaveTheFinishedHand(game));
    ASSERT_TRUE(TakeThePay(game.h()));
    // Her first reward on the wheel moves the tutorial on to the furniture shop.
    ASSERT_TRUE(PassTheWheel(game.h()));
    ASSERT_TRUE(game.h().StepUntil(
        [] {
            const HomeScreenUIController* s = Screen();
            return s && Shown(s->startBtn) && !BootedGame::UI()->IsTransition();
        },
        8 * 60));
    EXPECT_EQ(Db().GetTutIndex(), 3);
    EXPECT_EQ(Db().GetCurrentCustomerToday(), 1);
    EXPECT_EQ(Screen()->dayTxt->text(), "Day 0");
    // The second customer of the game asks for powder 2.
    EXPECT_EQ(Game().customerData.request.type, CustomerRequestType::Color);
    EXPECT_EQ(Game().customerData.request.id, 2);
    EXPECT_TRUE(Screen()->IsGuideShowing());
    game.h().StepSeconds(1);
    Shoot("home-after-tutorial");
}

// Which of the two guides is expected at this index; with both false there must be none.
struct GuideCase {
    int tutIndex;
    bool furniture, tapStart;
};

TEST(HomeScreen, TheTutorialPointsAtTheFurnitureShopAndThenAtStart) {
    for (const GuideCase c : {GuideCase{2, false, false}, GuideCase{3, true, false}, GuideCase{4, false, false},
                              GuideCase{5, false, true}, GuideCase{8, false, false}}) {
        SCOPED_TRACE("tutorial index " + std::to_string(c.tutIndex));
        Parlour p(c.tutIndex);
        ASSERT_TRUE(p.ok);
        HomeScreenUIController* home = Screen();
        EXPECT_EQ(home->IsGuideShowing(), c.furniture || c.tapStart);
        const Engine::Transform* guide = home->guide->transform();
        EXPECT_EQ(home->furnitureShopBtn->transform()->parent() == guide, c.furniture);
        EXPECT_EQ(home->taptostartGO->transform()->parent() == guide, c.tapStart);
        if (c.furniture) {
            if (c.tutIndex == 3) Shoot("home-tutorial-furniture");
            p.Tap(home->furnitureShopBtn);
            // The shop takes the parlour's place.
            ASSERT_TRUE(p.game.h().StepUntil(
                [] { return CoreUI::UIManager::IsSpawned(CoreUI::SpawnSlot::FurnitureShopScreen); }, 60));
            EXPECT_EQ(Screen(), nullptr);
            EXPECT_EQ(Db().GetTutIndex(), 4);
            // Opening again puts the button back in its row.
            ASSERT_TRUE(p.Reopen());
            home = Screen();
            EXPECT_FALSE(home->IsGuideShowing());
            EXPECT_EQ(home->furnitureShopBtn->transform()->parent(), home->buttonsTrans);
        }
        if (c.tapStart) {
            p.Tap(home->startBtn);
            p.game.h().Step(2);
            EXPECT_EQ(Db().GetTutIndex(), 6);
            EXPECT_TRUE(p.WaitForGameplay());
        }
        if (!c.furniture && !c.tapStart) {
            EXPECT_EQ(Db().GetTutIndex(), c.tutIndex);
        }
    }
}

}  // namespace
}  // namespace HomeTest
