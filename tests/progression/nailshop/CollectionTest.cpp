#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "NailShopGame.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using NailShopTest::NailShopGame;
using Row = NailShopGame::Row;

struct RowsCase {
    const char* name;
    int designs;
    std::vector<Row> rows;
    bool overflows;  // more rows than the view holds: the scroll bar shows
};

class CollectionRows : public ::testing::TestWithParam<RowsCase> {};

// Newest top left, reading to the oldest; an odd count leaves the oldest alone at the bottom left.
TEST_P(CollectionRows, HoldTwoDesignsEachNewestFirst) {
    NailShopGame shop(GetParam().designs);
    ASSERT_TRUE(shop.ok);
    EXPECT_EQ(NailShopGame::Shop()->idScroll, CoreUI::NailShopScreenController::COLLECTION_TAB);
    shop.h().Step();
    EXPECT_EQ(NailShopGame::List()->numberOfCells(), static_cast<int>(GetParam().rows.size()));
    EXPECT_EQ(NailShopGame::Rows(), GetParam().rows);
    const CoreUI::ScreenView view = NailShopGame::Shop()->View();
    const CoreUI::ButtonView* save = view.FindButton("SaveButton");
    EXPECT_EQ(save && save->usable, GetParam().designs > 0) << "the newest design's save button";
    EXPECT_EQ(NailShopGame::Shop()->collectionScroll->emptyNotice->activeSelf(), GetParam().rows.empty());
    // A bar with nothing to scroll would be an empty track beside the rows.
    const auto* track = NailShopGame::Shop()->collectionScrollBar->GetComponent<Engine::UIImage>();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->enabled(), GetParam().overflows);
    if (GetParam().designs == 5) NailShopGame::Shoot("nail-shop-collection");
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CollectionRows,
    ::testing::Values(RowsCase{"None", 0, {}, false}, RowsCase{"One", 1, {{"Cell 0", 1, 0}}, false},
                      RowsCase{"Four", 4, {{"Cell 0", 4, 3}, {"Cell 1", 2, 1}}, false},
                      RowsCase{"Five", 5, {{"Cell 0", 5, 4}, {"Cell 1", 3, 2}, {"Cell 2", 1, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two hundred designs are a hundred rows, but only the rows in sight ever exist as views; each row
// that scrolls in shows its own two designs.
TEST(Collection, ScrollingTwoHundredDesignsKeepsOnlyTheRowsInSight) {
    NailShopGame shop(200);
    ASSERT_TRUE(shop.ok);
    shop.h().Step();
    Engine::RecyclingList* list = NailShopGame::List();
    ASSERT_EQ(list->numberOfCells(), 100);
    Engine::RectTransform* content = list->scrollRect()->content();
    const float view = list->scrollRect()->viewport()->rect().height;
    const float pitch = CoreUI::CollectionScroller::ROW_HEIGHT + list->spacing;
    // A row partly in sight at each end.
    const int inSight = static_cast<int>(view / pitch) + 2;
    const float end = content->rect().height - view;
    ASSERT_GT(end, 0);

    std::set<int> seen;
    for (float y = 0; y <= end + 1; y += 97) {
        content->SetAnchoredPosition({0, std::min(y, end)});
        shop.h().Step();
        EXPECT_LE(list->createdViews(), inSight) << "at " << y;
        for (int index : list->VisibleIndices()) {
            const auto* row = list->CellView(index)->GetComponent<CoreUI::DoubleCollectionItem>();
            EXPECT_EQ(row->leftId(), 200 - 2 * index) << "row " << index;
            EXPECT_EQ(list->CellView(index)->name(), "Cell " + std::to_string(index));
            seen.insert(index);
        }
    }
    EXPECT_EQ(seen.size(), 100u) << "every row came into sight on the way down";
    // The end of the list: the oldest two designs in the bottom row.
    content->SetAnchoredPosition({0, end});
    shop.h().Step();
    NailShopGame::Shoot("nail-shop-collection-scrolled");
}

// A thumbnail that is missing or does not decode hides its half of the row; a row with both halves
// gone is taken out, and the next row moves up into its place.
TEST(Collection, MissingAndBrokenThumbnailsLeaveNoGap) {
    GameplayTest::BootedGame game;
    ASSERT_TRUE(game.ok);
    NailShopGame::SaveDesigns(6);
    fs::remove(GameController::GetThumbnailPath(5));
    fs::remove(GameController::GetThumbnailPath(4));
    std::ofstream(GameController::GetThumbnailPath(3), std::ios::binary | std::ios::trunc) << "not a picture";
    Testing::LogCapture log;
    GameplayTest::BootedGame::UI()->SpawnNailShopScreen();
    ASSERT_TRUE(game.h().StepUntil(
        [] { return NailShopGame::Shop() && NailShopGame::Shop()->gameObject()->activeSelf(); }, 60));
    game.h().Step(2);

    EXPECT_EQ(NailShopGame::Rows(), (std::vector<Row>{{"Cell 0", 6, 0}, {"Cell 1", 2, 1}}));
    Engine::RecyclingList* list = NailShopGame::List();
    EXPECT_EQ(list->numberOfCells(), 2);
    EXPECT_FLOAT_EQ(list->CellOffset(1) - list->CellOffset(0), CoreUI::CollectionScroller::ROW_HEIGHT + list->spacing);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_EQ(log.warnings.size(), 1u) << "the broken thumbnail, once";
    EXPECT_NE(log.warnings[0].find("screenshot_3.jpg"), std::string::npos) << log.warnings[0];
}

struct ExportCase {
    const char* name;
    bool folderRefused;
    const char* notice;
};

class CollectionExport : public ::testing::TestWithParam<ExportCase> {};

// The save button hands the full photograph to the gallery; the notice says "Saved To Library" only
// when the file was written, and a refused folder is one warning naming the picture.
TEST_P(CollectionExport, SavesThePhotographAndSaysWhatHappened) {
    Testing::TempFolder gallery{"collection-gallery"};
    if (GetParam().folderRefused) std::ofstream(gallery / "Pictures") << "a file where the folder should be";
    Engine::PhotoGallery::SetRootOverride(gallery / "Pictures");
    {
        NailShopGame shop(3);
        ASSERT_TRUE(shop.ok);
        shop.h().Step();
        Engine::GameObject* top = NailShopGame::List()->CellView(0);
        ASSERT_NE(top, nullptr);
        CoreUI::CollectionItem* newest = top->GetComponent<CoreUI::DoubleCollectionItem>()->leftItem;
        ASSERT_EQ(newest->myId, 3);
        Testing::LogCapture log;
        newest->saveBtn->Press();
        shop.h().Step();

        const fs::path exported = gallery / "Pictures/Pinaveli/PinaveliScreenshot3.jpg";
        EXPECT_EQ(fs::exists(exported), !GetParam().folderRefused);
        if (!GetParam().folderRefused) {
            EXPECT_EQ(Testing::ReadFile(exported), Testing::ReadFile(GameController::GetScreenshotPath(3)));
        }
        const Engine::Text* notice = NailShopGame::Shop()->notiTxt;
        EXPECT_TRUE(notice->gameObject()->activeSelf());
        EXPECT_EQ(notice->text(), GetParam().notice);
        EXPECT_EQ(NailShopGame::Shop()->View().Figure("saved"), GetParam().folderRefused ? 0 : 1);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        if (GetParam().folderRefused) {
            ASSERT_EQ(log.warnings.size(), 1u);
            EXPECT_NE(log.warnings[0].find("PinaveliScreenshot3.jpg"), std::string::npos) << log.warnings[0];
        }
        shop.h().StepSeconds(0.1f);
        if (!GetParam().folderRefused) NailShopGame::Shoot("nail-shop-collection-saved");
    }
    Engine::PhotoGallery::SetRootOverride({});
}

INSTANTIATE_TEST_SUITE_P(Folders, CollectionExport,
                         ::testing::Values(ExportCase{"Written", false, "Saved To Library"},
                                           ExportCase{"FolderRefused", true, "Could Not Save"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
