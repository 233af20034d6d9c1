/*
 * Runs a recycling list over a fake data source and checks which cells have views, where they sit
 * and when the source is asked to bind them. Each test fills the shared rows, reloads the list,
 * then moves the content or changes the rows again. The source records its binds, so a test can
 * tell a fresh bind from a view that was merely kept. The expected ranges follow from the 400-high
 * view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxFixture.h"
#include "engine/fx/RecyclingList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;
using namespace FxTest;

namespace {

// A data source of `sizes.size()` rows; every bind is recorded.
struct Rows : RecyclingListDataSource {
    std::vector<float> sizes;
    std::vector<int> binds;
    int GetNumberOfCells(RecyclingList&) override { return static_cast<int>(sizes.size()); }
    // The index is not checked, so the list must stay within the count the source last gave it.
    float GetCellViewSize(RecyclingList&, int i) override { return sizes[i]; }
    // The lambda builds a view only when the list has no spare one under "row". The name is set
    // outside it, on every bind, because a reused view still carries the name of its former cell.
    GameObject* GetCellView(RecyclingList& list, int i) override {
        GameObject* cell = list.GetCellView("row", [](Transform* content) {
            auto* go = GameObject::Create("Row", content);
            go->ReplaceTransform<RectTransform>();
            return go;
        });
        cell->SetName("Cell " + std::to_string(i));
        binds.push_back(i);
        return cell;
    }
};

// A 600 x 400 scroll view in the middle of a screen canvas.
class FxRecycling : public FxWorld {
protected:
    // The rows are still empty here, so each test fills them and calls a reload itself. The list
    // gets the address of the fixture's own rows, which lets a test change the sizes in place.
    void SetUp() override {
        FxWorld::SetUp();
        auto* canvasObject = GameObject::Create("Canvas");
        canvasObject->ReplaceTransform<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        auto* viewObject = GameObject::Create("Scroll", canvasObject->transform());
        auto* view = viewObject->ReplaceTransform<RectTransform>();
        view->SetSizeDelta({600, 400});
        auto* contentObject = GameObject::Create("Content", view);
        content = contentObject->ReplaceTransform<RectTransform>();
        scroll = viewObject->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->SetContent(content);
        list = viewObject->AddComponent<RecyclingList>();
        list->SetDataSource(&rows);
    }

    // Moves the content up by y, which brings lower cells into sight, then runs a frame so that
    // the list can react. The value is not clamped here.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        Step();
    }

    // Both ends are included: Range(0, 0) holds one index.
    std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }

    Rows rows;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingList* list = nullptr;
};

// The 400-high view holds 8 cells of 50, so 8 views are enough until the scroll position cuts
// through cells.
TEST_F(FxRecycling, OnlyTheCellsInSightHaveViewsAndScrolledOutViewsAreReused) {
    rows.sizes.assign(100, 50);
    list->ReloadData();
    EXPECT_EQ(list->VisibleIndices(), Range(0, 7));
    EXPECT_EQ(list->createdViews(), 8);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 5000);

    ScrollTo(1000);
    // 1000 / 50 = 20 is the first cell; cell 28 would start at 1400, just on the bottom edge, and
    // does not count.
    EXPECT_EQ(list->VisibleIndices(), Range(20, 27));
    EXPECT_EQ(list->createdViews(), 8);
    ASSERT_NE(list->CellView(20), nullptr);
    EXPECT_EQ(list->CellView(20)->name(), "Cell 20");
    auto* rect = dynamic_cast<RectTransform*>(list->CellView(20)->transform());
    ASSERT_NE(rect, nullptr);
    // Cell 20 lies 20 x 50 below the top of the content, and y grows upwards, hence the minus
    // sign.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -1000);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 50);

    ScrollTo(1025);  // half cells at both ends: nine in sight
    EXPECT_EQ(list->VisibleIndices(), Range(20, 28));
    EXPECT_EQ(list->createdViews(), 9);

    // 5000 of content less 400 of view leaves 4600 as the furthest position.
    ScrollTo(4600);  // the end
    EXPECT_EQ(list->VisibleIndices(), Range(92, 99));
    EXPECT_LE(list->createdViews(), 9);
    for (int i = 92; i <= 99; ++i) EXPECT_TRUE(list->CellView(i)->activeSelf());
}

TEST_F(FxRecycling, ReloadAsksAgainAndGoesBackToTheStart) {
    rows.sizes.assign(100, 50);
    list->ReloadData();
    ScrollTo(1000);
    // Forgets the binds made so far, so that only those of the second reload are counted.
    rows.binds.clear();
    // One cell of 430 is taller than the view, so cell 0 alone is in sight.
    rows.sizes.assign(3, 430);
    list->ReloadData();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_EQ(list->numberOfCells(), 3);
    EXPECT_EQ(list->VisibleIndices(), Range(0, 0));
    EXPECT_EQ(rows.binds, std::vector<int>{0});

    rows.sizes.clear();
    list->ReloadData();
    EXPECT_TRUE(list->VisibleIndices().empty());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->CellView(i), nullptr);
}

// Each offset is the one before plus that cell's size and the spacing: 20 + 100 + 10 = 130, then
// 130 + 200 + 10 = 340, then 340 + 50 + 10 = 400. Spacing goes between cells only, so four cells
// have three gaps.
TEST_F(FxRecycling, SizesSpacingAndPaddingPlaceTheCells) {
    rows.sizes = {100, 200, 50, 300};
    list->spacing = 10;
    list->paddingTop = 20;
    list->paddingBottom = 30;
    list->ReloadData();
    EXPECT_FLOAT_EQ(list->CellOffset(0), 20);
    EXPECT_FLOAT_EQ(list->CellOffset(1), 130);
    EXPECT_FLOAT_EQ(list->CellOffset(2), 340);
    EXPECT_FLOAT_EQ(list->CellOffset(3), 400);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 20 + 100 + 10 + 200 + 10 + 50 + 10 + 300 + 30);
    EXPECT_EQ(list->VisibleIndices(), Range(0, 2));  // cell 3 starts at the bottom edge
}

TEST_F(FxRecycling, ACellThatHidesItselfKeepsItsPlaceAndIsNotAskedForAgain) {
    rows.sizes.assign(10, 100);
    list->ReloadData();
    list->CellView(1)->SetActive(false);
    rows.binds.clear();
    // The hidden cell must still count as in sight over several frames, or the list would bind it
    // again.
    Step(3);
    EXPECT_TRUE(rows.binds.empty());
    EXPECT_EQ(list->VisibleIndices(), Range(0, 3));
    // An explicit refresh binds every cell in sight again, the hidden one included.
    list->RefreshActiveCells();
    EXPECT_EQ(rows.binds, Range(0, 3));
}

// Position 1 of a reload is the list's end, the opposite of the scroll view's 1 (its top).
TEST_F(FxRecycling, ReloadCountsItsPositionFromTheFirstCell) {
    rows.sizes.assign(100, 50);
    list->ReloadData(1);
    // 100 x 50 less the view's 400.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 4600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(list->VisibleIndices(), Range(92, 99));
    list->ReloadData(0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_EQ(list->VisibleIndices(), Range(0, 7));
}

// A source that lost cells under the finger keeps the content where it was, or as near as the new
// length allows, and binds the cells now in sight.
TEST_F(FxRecycling, ReloadInPlaceKeepsTheContentWhereItWas) {
    rows.sizes.assign(100, 50);
    list->ReloadData();
    ScrollTo(1000);
    // 99 cells are 4950 high and allow positions up to 4550, so 1000 remains valid.
    rows.sizes.assign(99, 50);
    rows.binds.clear();
    list->ReloadDataInPlace();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000);
    EXPECT_EQ(list->VisibleIndices(), Range(20, 27));
    // The same indices are in sight as before, yet they are bound again, since the data behind
    // them may have changed.
    EXPECT_EQ(rows.binds, Range(20, 27));

    rows.sizes.assign(25, 50);  // 1250 high: the furthest the content goes is 850
    list->ReloadDataInPlace();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 850);
    // 850 / 50 = 17 is the first cell, and 24 is the last of the 25.
    EXPECT_EQ(list->VisibleIndices(), Range(17, 24));

    // 150 of content is shorter than the view, so there is nothing to scroll and the position
    // falls back to 0.
    rows.sizes.assign(3, 50);
    list->ReloadDataInPlace();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_EQ(list->VisibleIndices(), Range(0, 2));
}

}  // namespace
