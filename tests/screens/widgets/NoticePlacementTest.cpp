// Notices on the screens that show them: the pill lies where it covers no text and no button of the
// screen under it, inside the screen, and one notice replaces another instead of stacking on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game/GameController.h"
#include "core/ui/NoticePanel.h"
#include "core/ui/UIManager.h"
#include "engine/base/Screen.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Image.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "progression/nailshop/NailShopScreenController.h"
#include "progression/tools/ToolShopScreenController.h"
#include "progression/wheel/LuckyWheelScreenController.h"
#include "screens/grading/GradingScreenUIController.h"
#include "screens/home/HomeScreenUIController.h"
#include "stations/chooser/ChooseNailOptionPopup.h"
#include "tests/progression/nailshop/NailShopGame.h"
#include "tests/screens/grading/GradingGame.h"
#include "tests/support/BootedGame.h"

namespace {

using CoreUI::NoticePanel;
using CoreUI::UIManager;
using GameplayTest::BootedGame;

Engine::Rect OnScreen(const Engine::Component& c) {
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(c.transform());
    return rect ? rect->LocalToScreenMatrix().MapBounds(rect->rect()) : Engine::Rect{};
}

// A button the player sees: a clear hit area (the customer, tapped to start) hides nothing under a
// notice, and taps pass through the notice anyway.
bool Visible(const Engine::Button& button) {
    const auto* image = button.gameObject()->GetComponent<Engine::UIImage>();
    return !image || image->color().a > 0.05f;
}

bool Within(const Engine::Transform* t, const Engine::GameObject* root) {
    for (; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Every text, button and progress bar the player sees now (not shrunk to nothing, not see-through, with letters),
// by name, outside `notice`.
struct Seen {
    std::string name;
    Engine::Rect rect;
};
std::vector<Seen> TextsAndButtons(const Engine::GameObject* notice) {
    std::vector<Seen> seen;
    auto add = [&](const Engine::Component& c) {
        const Engine::Rect r = CoreUI::NoticePanel::VisiblePart(OnScreen(c), c.transform()->parent());
        if (r.width >= 1 && r.height >= 1 && !Within(c.transform(), notice))
            seen.push_back({c.gameObject()->name(), r});
    };
    for (const Engine::Text* t : Engine::World::Get().FindObjectsOfType<Engine::Text>())
        if (t->enabled() && !t->text().empty() && t->color().a > 0.05f) add(*t);
    for (const Engine::Button* b : Engine::World::Get().FindObjectsOfType<Engine::Button>())
        if (b->enabled() && Visible(*b)) add(*b);
    for (const Engine::Slider* bar : Engine::World::Get().FindObjectsOfType<Engine::Slider>())
        if (bar->enabled()) add(*bar);
    return seen;
}

void ExpectClear(const char* where) {
    const NoticePanel* notice = NoticePanel::Shown();
    ASSERT_NE(notice, nullptr) << where << ": a notice is on show";
    const Engine::Rect pill = OnScreen(*notice);
    ASSERT_GT(pill.width * pill.height, 0) << where;
    EXPECT_GE(pill.y, 0) << where << ": inside the screen";
    EXPECT_LE(pill.y + pill.height, static_cast<float>(Engine::Screen::height)) << where << ": inside the screen";
    const std::vector<Seen> seen = TextsAndButtons(notice->gameObject());
    EXPECT_GT(seen.size(), 2u) << where << ": the screen's own texts and buttons are there to be missed";
    for (const Seen& s : seen) EXPECT_FALSE(pill.Overlaps(s.rect)) << where << ": the notice covers '" << s.name << "'";
    if (const char* dir = std::getenv("PINAVELI_SCREENS_DIR")) {
        Engine::Image frame;
        if (Engine::Graphics::CaptureScreen(frame)) frame.SavePng(std::string(dir) + "/notice-" + where + ".png");
    }
}

bool Reached(Testing::AppHarness& h, const std::function<bool()>& up) {
    // Up, the cover gone and the screen's own entrance played out.
    const bool reached = h.StepUntil([&] { return up() && !BootedGame::UI()->IsTransition(); }, 8 * 60);
    h.StepSeconds(2.0f);
    return reached;
}

struct NoticeCase {
    const char* screen;
    // Opens the screen in a booted game; false when it did not come up.
    std::function<bool(Testing::AppHarness&)> open;
    // The window's shape, as --size gives it; 1080 x 1920 when zero.
    std::pair<int, int> size{0, 0};
};

class NoticeOnScreen : public testing::TestWithParam<NoticeCase> {};

// On each screen both kinds of notice, the shared one and the no-advertisement one, lie clear.
TEST_P(NoticeOnScreen, CoversNoTextAndNoButton) {
    const NoticeCase c = GetParam();
    BootedGame game(2, {}, {}, c.size);
    ASSERT_TRUE(game.ok);
    ASSERT_TRUE(c.open(game.h())) << c.screen;
    UIManager* ui = BootedGame::UI();
    ui->ShowNotice("The tool shop opens soon!", 5);
    game.h().Step(2);
    ExpectClear((std::string(c.screen) + "-soon").c_str());
    ui->ShowNoAdsAvailable();
    game.h().Step(2);
    ExpectClear((std::string(c.screen) + "-no-ads").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NoticeOnScreen,
    testing::Values(
        NoticeCase{"home",
                   [](Testing::AppHarness& h) { return Reached(h, [] { return BootedGame::UI()->homeScrUI.Get(); }); }},
        NoticeCase{"home-tall",
                   [](Testing::AppHarness& h) { return Reached(h, [] { return BootedGame::UI()->homeScrUI.Get(); }); },
                   {1080, 2400}},
        NoticeCase{"tool-shop-tablet",
                   [](Testing::AppHarness& h) {
                       BootedGame::UI()->SpawnToolShopScreen();
                       return Reached(h, [] { return BootedGame::UI()->toolShopScr.Get(); });
                   },
                   {1536, 2048}},
        NoticeCase{"tool-shop",
                   [](Testing::AppHarness& h) {
                       BootedGame::UI()->SpawnToolShopScreen();
                       return Reached(h, [] { return BootedGame::UI()->toolShopScr.Get(); });
                   }},
        NoticeCase{"furniture-shop",
                   [](Testing::AppHarness& h) {
                       BootedGame::UI()->SpawnFurnitureShopScreen(false);
                       return Reached(h, [] { return BootedGame::UI()->furnitureShopScr.Get(); });
                   }},
        NoticeCase{"lucky-wheel",
                   [](Testing::AppHarness& h) {
                       BootedGame::UI()->SpawnLuckyWheelScreen();
                       return Reached(h, [] { return BootedGame::UI()->luckyWheelScr.Get(); });
                   }},
        NoticeCase{"option-chooser",
                   [](Testing::AppHarness& h) {
                       // A customer's hand, then the chooser over it, as the end of filing brings it.
                       GameController::Instance()->Play();
                       if (!h.StepUntil([] { return BootedGame::Sequencer() && !BootedGame::UI()->IsTransition(); },
                                        5 * 60))
                           return false;
                       BootedGame::UI()->SpawnChooseNailOptionPopup();
                       return Reached(h, [] { return BootedGame::UI()->chooseNailOptionPop.Get(); });
                   }},
        NoticeCase{"nail-shop",
                   [](Testing::AppHarness& h) {
                       NailShopTest::NailShopGame::SaveDesigns(4);
                       BootedGame::UI()->SpawnNailShopScreen();
                       return Reached(h, [] { return BootedGame::UI()->nailShopScr.Get(); });
                   }}),
    [](const auto& info) {
        std::string name = info.param.screen;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// The nail shop's own notice ("Saved To Library") over a collection of designs, each with its
// save button, once it has risen into its place.
TEST(NoticeOnScreen, TheCollectionsSavedNoticeCoversNoSaveButton) {
    NailShopTest::NailShopGame shop(6);
    ASSERT_TRUE(shop.ok);
    shop.h().StepSeconds(1.0f);
    CoreUI::UIManager::Instance()->nailShopScr->ShowNoti("Saved To Library");
    shop.h().StepSeconds(0.25f);
    ExpectClear("nail-shop-saved");
}

// The grading screen's no-advertisement notice (a refused x2) misses the stars, the pay and both
// buttons.
TEST(NoticeOnScreen, TheGradingScreensNoAdsNoticeCoversNoButton) {
    GradingTest::GradingGame grading;
    ASSERT_TRUE(grading.Reach(false, {GamePlay::CustomerRequestType::Shape, 4}));
    grading.game.h().StepSeconds(2.6f);
    BootedGame::UI()->ShowNoAdsAvailable();
    grading.game.h().Step(2);
    ExpectClear("grading-no-ads");
}

// Two notices in quick succession: the newer replaces the older, whichever kind each is, and the
// older's timer never hides the newer.
TEST(NoticeOnScreen, ANewNoticeReplacesTheOneOnShow) {
    BootedGame game;
    ASSERT_TRUE(game.ok);
    ASSERT_TRUE(Reached(game.h(), [] { return BootedGame::UI()->homeScrUI.Get(); }));
    UIManager* ui = BootedGame::UI();
    auto shownCount = [] {
        int shown = 0;
        for (const NoticePanel* panel : Engine::World::Get().FindObjectsOfType<NoticePanel>())
            if (panel->gameObject()->activeInHierarchy()) ++shown;
        return shown;
    };
    ui->ShowNotice("The tool shop opens soon!", 1.6f);
    game.h().Step();
    ui->ShowNoAdsAvailable();
    game.h().Step();
    EXPECT_EQ(shownCount(), 1);
    EXPECT_EQ(NoticePanel::Shown()->gameObject(), ui->noadsGO.Get());
    ui->ShowNotice("Settings are coming soon!", 1.6f);
    game.h().Step();
    EXPECT_EQ(shownCount(), 1);
    ASSERT_EQ(NoticePanel::Shown(), ui->noticePanel.Get());
    EXPECT_EQ(NoticePanel::Shown()->label->text(), "Settings are coming soon!");
    // The no-advertisement notice's second runs out; the newer notice stays for its own time.
    game.h().StepSeconds(1.2f);
    EXPECT_EQ(NoticePanel::Shown(), ui->noticePanel.Get());
    ui->ShowNotice("The tool shop opens soon!", 1.6f);
    game.h().StepSeconds(1.0f);
    EXPECT_EQ(NoticePanel::Shown(), ui->noticePanel.Get()) << "the first timer no longer hides it";
    EXPECT_EQ(NoticePanel::Shown()->label->text(), "The tool shop opens soon!");
    game.h().StepSeconds(0.7f);
    EXPECT_EQ(NoticePanel::Shown(), nullptr);
}

}  // namespace
