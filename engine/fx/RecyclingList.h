#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {

class GameObject;
class RecyclingList;
class RectTransform;
class ScrollRect;
class Transform;

// What a recycling list asks of the code that owns the data.
class RecyclingListDataSource {
public:
    virtual ~RecyclingListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    // Height of the cell of a data index, in the content's units.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    // The view for a data index, filled with its data: usually list.GetCellView(kind, create) and a bind.
    virtual GameObject* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

// A vertical scroll list of many items that keeps views only for the cells in sight. It sits on the
// object of a ScrollRect whose content it lays out: the content is anchored to the top of the
// viewport and as tall as all the cells; each visible cell is a child of the content stretched
// across it at its place. Cells that scroll out of sight are deactivated and kept for reuse, and the
// data source is asked for the cells that scroll in.
//
// A cell view may deactivate itself (a row with nothing to show); the list keeps its place anyway.
class RecyclingList : public Behaviour {
public:
    // The source is not owned. A source that is a component is dropped when it is destroyed.
    void SetDataSource(RecyclingListDataSource* source);
    RecyclingListDataSource* dataSource() const;

    ScrollRect* scrollRect() const;
    float spacing = 0;  // between cells
    float paddingTop = 0;
    float paddingBottom = 0;

    // Asks the source again for everything, puts the views back and scrolls to `position`
    // (0: the start, 1: the end). Not the scroll view's scale, where 1 is the top: the list counts
    // from its first cell.
    void ReloadData(float position = 0);
    // Asks the source again for everything and keeps the content where it is (as far as the new
    // length allows): a source whose cells changed under a player's finger.
    void ReloadDataInPlace();
    // Binds the visible cells again without moving.
    void RefreshActiveCells();

    // For the data source: a recycled view of `kind`, or a new one made by `create` under the content.
    // A recycled view comes back active.
    GameObject* GetCellView(std::string_view kind, const std::function<GameObject*(Transform* content)>& create);

    int numberOfCells() const { return static_cast<int>(sizes.size()); }
    // The view showing a data index, or null when that cell is out of sight.
    GameObject* CellView(int dataIndex) const;
    // Data indices with a view, ascending.
    std::vector<int> VisibleIndices() const;
    // Views made so far (in sight and kept for reuse).
    int createdViews() const { return static_cast<int>(views.size()); }
    // Top of a cell from the top of the content.
    float CellOffset(int dataIndex) const;

protected:
    void LateUpdate() override;

private:
    struct View {
        Ref<GameObject> object;
        std::string kind;
        int dataIndex = -1;  // -1: kept for reuse
    };
    RectTransform* Content() const;
    void Layout();
    void UpdateVisible(bool rebindAll);
    // Asks the source for the cells' sizes and lays out the content; false without a content.
    bool Rebuild();
    void Recycle(View& view);
    void Place(GameObject& cell, int dataIndex) const;

    RecyclingListDataSource* source = nullptr;
    Ref<Component> sourceComponent;
    bool sourceIsComponent = false;
    std::vector<float> sizes;
    std::vector<float> offsets;
    float contentHeight = 0;
    std::vector<View> views;
};

}  // namespace Engine
