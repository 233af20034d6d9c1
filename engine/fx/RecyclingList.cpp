/*
 * Keeps a long vertical list cheap by holding cell objects just for the rows inside the viewport.
 * A reload measures the rows into running offsets and sizes the content from them; after that,
 * UpdateVisible compares the content's scroll position with those offsets, pools the views that
 * left and asks the data source for the rows that came in. The source normally calls back into
 * GetCellView, so one pass runs list, source, list again. A view's dataIndex carries its state
 * through this: a row number while bound, -1 in the pool, -2 between being handed out and being
 * placed.
 */
#include "engine/fx/RecyclingList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

// The measured rows stay as they are until one of the reload methods runs.
void RecyclingList::SetDataSource(RecyclingListDataSource* value) {
    source = value;
    auto* component = dynamic_cast<Component*>(value);
    // Remembered apart from the reference: once the component is destroyed the reference reads as
    // empty, and dataSource() must tell that from a plain source that never had one.
    sourceIsComponent = component != nullptr;
    sourceComponent = component;
}

RecyclingListDataSource* RecyclingList::dataSource() const {
    if (sourceIsComponent && !sourceComponent) return nullptr;
    return source;
}

ScrollRect* RecyclingList::scrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingList::Content() const {
    ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content() : nullptr;
}

float RecyclingList::CellOffset(int dataIndex) const {
    return dataIndex >= 0 && dataIndex < numberOfCells() ? offsets[dataIndex] : 0.0f;
}

bool RecyclingList::Rebuild() {
    // Bound views carry row numbers of the old data, so they go back to the pool before the rows
    // are measured again.
    for (View& v : views) Recycle(v);
    sizes.clear();
    offsets.clear();
    RecyclingListDataSource* data = dataSource();
    RectTransform* content = Content();
    if (!content) {
        Log::Warning("RecyclingList '" + gameObject()->name() + "': needs a ScrollRect with a content rectangle");
        return false;
    }
    const int count = data ? std::max(0, data->GetNumberOfCells(*this)) : 0;
    // With padding 10 and 10, spacing 5 and heights 40, 60, 40 the offsets become 10, 55 and 120,
    // y ends at 160 and the content is 170 high. The last row adds no spacing.
    float y = paddingTop;
    for (int i = 0; i < count; ++i) {
        // A negative height would break the ascending order of the offsets that the binary
        // searches in UpdateVisible rely on.
        const float size = std::max(0.0f, data->GetCellViewSize(*this, i));
        offsets.push_back(y);
        sizes.push_back(size);
        y += size + (i + 1 < count ? spacing : 0.0f);
    }
    contentHeight = y + paddingBottom;
    Layout();
    return true;
}

void RecyclingList::ReloadData(float position) {
    if (!Rebuild()) return;
    if (ScrollRect* scroll = scrollRect()) {
        scroll->StopMovement();
        // The scroll view counts 1 at the top.
        scroll->SetVerticalNormalizedPosition(1 - std::clamp(position, 0.0f, 1.0f));
    }
    // No forced rebind is needed, since Rebuild has already unbound every view.
    UpdateVisible(false);
}

void RecyclingList::ReloadDataInPlace() {
    RectTransform* content = Content();
    // Read before the rebuild, so the place to return to is the one from before the new layout.
    const float offset = content ? content->anchoredPosition().y : 0.0f;
    if (!Rebuild()) return;
    ScrollRect* scroll = scrollRect();
    RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
    const float viewHeight = viewport ? viewport->rect().height : 0.0f;
    // A content of 170 in a viewport of 100 can scroll by 70 at most, so an old offset of 90 ends
    // at 70. Content shorter than the viewport gives 0.
    const float furthest = std::max(0.0f, contentHeight - viewHeight);
    content->SetAnchoredPosition({content->anchoredPosition().x, std::clamp(offset, 0.0f, furthest)});
    UpdateVisible(false);
}

void RecyclingList::Layout() {
    RectTransform* content = Content();
    if (!content) return;
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    // Anchors and pivot on the top edge make anchoredPosition.y the distance scrolled down, which
    // UpdateVisible reads directly as the top of the visible range.
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchoredPosition({0, content->anchoredPosition().y});
}

void RecyclingList::RefreshActiveCells() { UpdateVisible(true); }

GameObject* RecyclingList::GetCellView(std::string_view kind, const std::function<GameObject*(Transform*)>& create) {
    // The -2 mark also keeps a second request in the same pass from receiving the same object.
    for (View& v : views) {
        if (v.dataIndex < 0 && v.kind == kind && v.object) {
            v.dataIndex = -2;  // handed out; UpdateVisible gives it its index
            v.object->SetActive(true);
            return v.object.Get();
        }
    }
    RectTransform* content = Content();
    GameObject* made = create ? create(content) : nullptr;
    if (!made) return nullptr;
    if (content && made->transform()->parent() != content) made->transform()->SetParent(content, false);
    views.push_back({made, std::string(kind), -2});
    return made;
}

GameObject* RecyclingList::CellView(int dataIndex) const {
    for (const View& v : views)
        if (v.dataIndex == dataIndex && v.object) return v.object.Get();
    return nullptr;
}

std::vector<int> RecyclingList::VisibleIndices() const {
    std::vector<int> out;
    for (const View& v : views)
        if (v.dataIndex >= 0 && v.object) out.push_back(v.dataIndex);
    std::sort(out.begin(), out.end());
    return out;
}

// The kind is left in place, as it decides which later request may reuse the view.
void RecyclingList::Recycle(View& view) {
    view.dataIndex = -1;
    if (view.object) view.object->SetActive(false);
}

void RecyclingList::Place(GameObject& cell, int dataIndex) const {
    auto* rect = dynamic_cast<RectTransform*>(cell.transform());
    if (!rect) return;
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, sizes[dataIndex]});
    // Rows hang below the content's top edge, hence the negative offset.
    rect->SetAnchoredPosition({0, -offsets[dataIndex]});
}

void RecyclingList::UpdateVisible(bool rebindAll) {
    RectTransform* content = Content();
    ScrollRect* scroll = scrollRect();
    RecyclingListDataSource* data = dataSource();
    std::erase_if(views, [](const View& v) { return !v.object; });  // destroyed by someone else
    if (!content || !scroll || !data) return;
    RectTransform* viewport = scroll->viewport();
    const float viewHeight = viewport ? viewport->rect().height : 0.0f;
    const float top = content->anchoredPosition().y, bottom = top + viewHeight;

    // This empty range stands when there are no rows: every bound view is then recycled and none
    // requested.
    int first = 0, last = -1;
    if (!sizes.empty()) {
        // The last row starting at or above the top edge. With offsets 10, 55, 120, heights 40,
        // 60, 40, top 50 and a 70 high viewport this finds row 0, which ends exactly at 50 and is
        // skipped, so first is 1; bottom is 120, where row 2 merely touches, so last is 1.
        first = static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), top) - offsets.begin()) - 1;
        first = std::max(0, first);
        while (first < numberOfCells() && offsets[first] + sizes[first] <= top) ++first;
        last = static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), bottom) - offsets.begin()) - 1;
        last = std::min(last, numberOfCells() - 1);
    }
    // Views are freed before new ones are requested, so a row scrolling out can serve the one
    // scrolling in.
    for (View& v : views)
        if (v.dataIndex >= 0 && (v.dataIndex < first || v.dataIndex > last || rebindAll)) Recycle(v);
    for (int i = first; i <= last; ++i) {
        if (CellView(i)) continue;
        GameObject* cell = data->GetCellView(*this, i);
        // The row stays empty and is asked for again on the next pass.
        if (!cell) continue;
        // Searched for after the call, because the source may have made GetCellView grow the
        // vector and move its elements.
        auto found = std::find_if(views.begin(), views.end(), [&](const View& v) { return v.object.Get() == cell; });
        if (found == views.end()) {
            // Made by the source itself rather than through GetCellView: adopt it.
            if (cell->transform()->parent() != content) cell->transform()->SetParent(content, false);
            views.push_back({cell, std::string(), i});
        } else {
            found->dataIndex = i;
        }
        Place(*cell, i);
    }
    // A view handed out but not returned for a cell goes back to the pool.
    for (View& v : views)
        if (v.dataIndex == -2) Recycle(v);
}

// Comparing positions here catches a move of the content whatever caused it, and costs no source
// calls while the same rows stay in sight.
void RecyclingList::LateUpdate() { UpdateVisible(false); }

}  // namespace Engine
