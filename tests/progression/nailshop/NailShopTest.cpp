#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NailShopGame.h"
#include "core/data/Catalogue.h"
#include "core/data/Config.h"
#include "core/ui/NoticePanel.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/nailshop/NailShopItem.h"
#include "screens/home/HomeScreenUIController.h"

namespace {

using CoreUI::NailShopItem;
using CoreUI::NailShopScreenController;
using NailShopTest::NailShopGame;

NailShopScreenController* Shop() { return NailShopGame::Shop(); }

Engine::Button* TabButton(int tab) {
    switch (tab) {
        case NailShopScreenController::SHAPE_TAB: return Shop()->shapeBtn;
        case NailShopScreenController::POWDER_TAB: return Shop()->powderBtn;
        default: return Shop()->collecttionBtn;
    }
}

bool AllLoaded(int count) {
    for (int k = 0; k < count; ++k)
        if (!Shop()->nailItems[static_cast<std::size_t>(k)]->loaded()) return false;
    return true;
}

std::string IconFile(const NailShopItem* cell) {
    const auto& sprite = cell->icon->sprite();
    return sprite && sprite->texture() ? sprite->texture()->name() : std::string();
}

struct TabCase {
    const char* name;
    int tab;
    int count;
    std::vector<int> unlockDays;  // of items 1..count, as the catalogue gives them
    const char* iconFolder;
};

class NailShopTabs : public ::testing::TestWithParam<TabCase> {};

// On day 0 only what opens on day 0 is white; everything else is grey with the day it opens on.
// The cells past the catalogue are put away, and the grid starts at its top.
TEST_P(NailShopTabs, AtDayZeroGreyWhatOpensLaterWithItsDay) {
    const TabCase c = GetParam();
    NailShopGame shop;
    ASSERT_TRUE(shop.ok);
    ASSERT_EQ(DataCore::DataBaseManager::Instance()->GetGameDay(), 0);
    ASSERT_GE(Shop()->nailItems.size(), 13u);
    // Left at the bottom of the longer list by an earlier visit.
    Shop()->OnClickTab(NailShopScreenController::POWDER_TAB);
    shop.h().Step(2);
    Shop()->nailScroll->SetVerticalNormalizedPosition(0);
    shop.h().Step();
    ASSERT_GT(Shop()->nailScroll->content()->anchoredPosition().y, 100);
    Shop()->OnClickTab(NailShopScreenController::COLLECTION_TAB);
    TabButton(c.tab)->Press();
    EXPECT_EQ(Shop()->idScroll, c.tab);
    EXPECT_FALSE(Shop()->collectionScroll->gameObject()->activeSelf());
    EXPECT_FALSE(Shop()->collectionScrollBar->activeSelf());
    ASSERT_TRUE(shop.h().StepUntil([&] { return AllLoaded(c.count); }, 120));
    EXPECT_NEAR(Shop()->nailScroll->content()->anchoredPosition().y, 0, 0.5f) << "the grid starts at its top";

    for (std::size_t k = 0; k < Shop()->nailItems.size(); ++k) {
        NailShopItem* cell = Shop()->nailItems[k];
        const std::string at = "cell " + std::to_string(k);
        if (static_cast<int>(k) >= c.count) {
            EXPECT_FALSE(cell->gameObject()->activeSelf()) << at;
            continue;
        }
        const int day = c.unlockDays[k];
        EXPECT_TRUE(cell->gameObject()->activeSelf()) << at;
        EXPECT_EQ(cell->myId, static_cast<int>(k) + 1) << at;
        EXPECT_NE(IconFile(cell).find(c.iconFolder), std::string::npos) << at << ": " << IconFile(cell);
        EXPECT_FALSE(cell->loading->activeSelf()) << at;
        const Engine::Color tint = day > 0 ? NailShopItem::LOCKED_TINT : Engine::Color::White();
        EXPECT_EQ(cell->icon->color(), tint) << at;
        EXPECT_EQ(cell->bg->color(), tint) << at;
        EXPECT_EQ(cell->unlockTxt->gameObject()->activeSelf(), day > 0) << at;
        if (day > 0) {
            EXPECT_EQ(cell->unlockTxt->text(), "Unlock On\nDay " + std::to_string(day)) << at;
        }
    }
    // The open tab full white, the two others faded.
    for (int tab = 1; tab <= 3; ++tab)
        EXPECT_FLOAT_EQ(TabButton(tab)->gameObject()->GetComponent<Engine::UIImage>()->color().a,
                        tab == c.tab ? 1.0f : NailShopScreenController::OTHER_TAB_ALPHA)
            << "tab " << tab;

    // What the autoplayer reads of it.
    const CoreUI::ScreenView view = Shop()->View();
    EXPECT_EQ(view.Figure("tab"), c.tab);
    EXPECT_EQ(view.Figure("gridLoaded"), 1);
    EXPECT_EQ(view.Figure("rows"), 0) << "the collection is put away";
    ASSERT_NE(view.FindButton("BackButton"), nullptr);
    EXPECT_TRUE(view.FindButton("BackButton")->usable);

    // Pressing the open tab again changes nothing on it.
    TabButton(c.tab)->Press();
    EXPECT_TRUE(AllLoaded(c.count));
    NailShopGame::Shoot(c.tab == NailShopScreenController::SHAPE_TAB ? "nail-shop-shapes" : "nail-shop-colours");
}

std::vector<int> ShapeDays() {
    std::vector<int> days;
    for (const auto& shape : GamePlay::Catalogue::SHAPES) days.push_back(shape.dayUnlock);
    return days;
}
std::vector<int> PowderDays() {
    std::vector<int> days;
    for (const auto& powder : GamePlay::Catalogue::NORMAL_POWDERS_ROWS) days.push_back(powder.dayUnlock);
    return days;
}

INSTANTIATE_TEST_SUITE_P(Tabs, NailShopTabs,
                         ::testing::Values(TabCase{"Shapes", NailShopScreenController::SHAPE_TAB, CONFIG::AMOUNT_NAIL,
                                                   ShapeDays(), "ShapeRequestIcons/"},
                                           TabCase{"Powders", NailShopScreenController::POWDER_TAB,
                                                   CONFIG::AMOUNT_NORMAL_POWDER_COLOR, PowderDays(),
                                                   "ColorIcons/Powders/Normal/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tab change in the middle of a cell's load, at every moment of it: the shape's icon, tint and day
// never land on the colour the cell shows now.
TEST(NailShop, ALoadCutOffByATabChangeNeverPaintsTheNewItem) {
    NailShopGame shop;
    ASSERT_TRUE(shop.ok);
    // Cell 3: shape 3 opens on day 3, powder 3 on day 2.
    NailShopItem* cell = nullptr;
    for (int frames = 0; frames <= 8; ++frames) {
        Shop()->OnClickTab(NailShopScreenController::SHAPE_TAB);
        shop.h().Step(frames);
        Shop()->OnClickTab(NailShopScreenController::POWDER_TAB);
        cell = Shop()->nailItems[2];
        ASSERT_TRUE(shop.h().StepUntil([&] { return AllLoaded(13); }, 120)) << frames << " frames";
        shop.h().Step(10);  // long enough for anything of the shape's load to arrive
        EXPECT_NE(IconFile(cell).find("ColorIcons/Powders/Normal/3/"), std::string::npos)
            << frames << " frames: " << IconFile(cell);
        EXPECT_EQ(cell->unlockTxt->text(), "Unlock On\nDay 2") << frames << " frames";
        EXPECT_FALSE(cell->isShape());
        EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
    }
}

// Cell k waits k frames before it loads, the first one frame: the loads are spread out.
TEST(NailShop, CellsStartTheirLoadsOneFrameApart) {
    NailShopGame shop;
    ASSERT_TRUE(shop.ok);
    Shop()->OnClickTab(NailShopScreenController::POWDER_TAB);
    std::vector<int> shownAt(13, -1);
    for (int frame = 1; frame <= 60; ++frame) {
        shop.h().Step();
        for (int k = 0; k < 13; ++k)
            if (shownAt[k] < 0 && Shop()->nailItems[k]->unlockTxt->gameObject()->activeSelf()) shownAt[k] = frame;
    }
    // Powders 3..13 show their day once their asset is in; each a frame after the one before.
    for (int k = 3; k < 13; ++k) EXPECT_EQ(shownAt[k] - shownAt[k - 1], 1) << "cell " << k;
    EXPECT_GT(shownAt[2], 2) << "the third cell waits three frames first";
}

// A second notice cuts the first off and starts again from below its place at scale 0; the first's
// fade no longer hides it. The text is written on the notice's pill, which rises and fades with it.
TEST(NailShop, ASecondNoticeRestartsFromTheStart) {
    NailShopGame shop;
    ASSERT_TRUE(shop.ok);
    Engine::Text* label = Shop()->notiTxt;
    Engine::GameObject* notice = label->transform()->parent()->gameObject();
    ASSERT_NE(notice->GetComponent<CoreUI::NoticePanel>(), nullptr);
    auto* rect = notice->transformAs<Engine::RectTransform>();
    EXPECT_FALSE(notice->activeSelf()) << "hidden when the shop opens";

    Shop()->ShowNoti("First");
    shop.h().StepSeconds(0.1f);
    EXPECT_GT(notice->transform()->localScale().x, 0.0f);
    Shop()->ShowNoti("Second");
    EXPECT_EQ(label->text(), "Second");
    EXPECT_FLOAT_EQ(notice->transform()->localScale().x, 0);
    const Engine::Vec2 start = rect->anchoredPosition();
    EXPECT_EQ(label->color(), Engine::Color::Black());
    EXPECT_TRUE(notice->activeSelf() && label->gameObject()->activeInHierarchy());

    shop.h().StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(notice->transform()->localScale().x, 1);
    EXPECT_EQ(rect->anchoredPosition(), start - NailShopScreenController::NOTICE_START) << "risen into its place";
    EXPECT_FLOAT_EQ(label->color().a, 1) << "held before it fades";
    // The first notice would have hidden it by now.
    shop.h().StepSeconds(0.3f);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_LT(label->color().a, 1);
    EXPECT_LT(notice->GetComponent<Engine::UIImage>()->color().a, 1) << "the pill fades with its text";
    shop.h().StepSeconds(0.15f);
    EXPECT_FALSE(notice->activeSelf());
}

// Back (its button, or the back key) leaves for the parlour under the cover, once however often it
// is pressed.
TEST(NailShop, BackReturnsToTheParlour) {
    NailShopGame shop;
    ASSERT_TRUE(shop.ok);
    EXPECT_TRUE(Engine::BackKey::Press(Engine::BackKey::Key::Back));
    Shop()->backBtn->Press();
    ASSERT_TRUE(shop.h().StepUntil(
        [] {
            const auto* home = GameplayTest::BootedGame::UI()->homeScrUI.Get();
            return home && home->gameObject()->activeInHierarchy();
        },
        120));
    EXPECT_EQ(NailShopGame::Shop(), nullptr) << "released with its layer";
}

}  // namespace
