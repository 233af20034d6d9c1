#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/fx/RecyclingList.h"
#include "engine/object/Behaviour.h"
#include "progression/nailshop/CollectionItemData.h"

namespace CoreUI {

// The design collection: the data source of a recycling list of rows, two saved designs a row,
// newest first. Only the rows in sight exist as views, and they are reused while the list scrolls.
// Rebuilt every time the list is shown (the nail shop's first tab).
class CollectionScroller : public Engine::Behaviour, public Engine::RecyclingListDataSource {
public:
    static constexpr float ROW_HEIGHT = 430;
    static constexpr const char* ROW_KIND = "DoubleCollectionItem";

    std::vector<CollectionItemData> _data;  // in display order
    Engine::RecyclingList* scroller = nullptr;
    std::string rowTemplate;  // a DoubleCollectionItem
    Engine::GameObject* emptyNotice = nullptr;  // optional: shown while there is no design to show

    // Becomes the list's data source and rebuilds from the saved count.
    void Init();
    // Rows n / 2 rounded up, newest first, and the list back at its start. A row whose two
    // thumbnails are both missing is left out.
    void LoadLargeData();
    void LoadLargeDataButton_OnClick() { LoadLargeData(); }
    // Three fixed rows 1, 2, 3: a layout check.
    void LoadSmallDataButton_OnClick();

    int GetNumberOfCells(Engine::RecyclingList& list) override;
    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override;
    Engine::GameObject* GetCellView(Engine::RecyclingList& list, int dataIndex) override;

    // The saved count the rows were built from.
    int savedCount() const { return designs; }
    // A design whose thumbnail turned out unreadable while its row was filled; it stays hidden.
    void MarkGone(int design) { gone.insert(design); }
    bool IsGone(int design) const { return gone.count(design) != 0; }
    // A row just filled showed nothing: the rows are built again, in place, before the next frame.
    void RowEmptied() { rebuildPending = true; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool HasThumbnail(int design) const;
    void BuildRows();

    int designs = 0;
    std::set<int> gone;
    bool rebuildPending = false;
};

}  // namespace CoreUI
