#include "progression/nailshop/CollectionScroller.h"

#include <filesystem>
#include <functional>
#include <set>
#include <system_error>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/template/Template.h"
#include "progression/nailshop/DoubleCollectionItem.h"

namespace CoreUI {

void CollectionScroller::OnEnable() { Init(); }

void CollectionScroller::Init() {
    if (!scroller) {
        Engine::Log::Warning("CollectionScroller '" + gameObject()->name() + "': no list to fill (field 'scroller')");
        return;
    }
    scroller->SetDataSource(this);
    LoadLargeData();
}

bool CollectionScroller::HasThumbnail(int design) const {
    if (design <= 0 || design > designs || IsGone(design)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(GameController::GetThumbnailPath(design), error);
}

void CollectionScroller::BuildRows() {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    designs = db ? db->GetAmountSavedImage() : 0;
    // The rows are those of the thumbnails that are there, not every row up to the count: the count
    // names the highest photograph, which an old or damaged save can put far past the files (at the
    // largest count a loop over every row would never end).
    const int odd = designs % 2;
    std::set<int, std::greater<>> rows;
    for (const int design : GameController::PhotographIds("Thumbnails"))
        if (design > 0 && design <= designs)
            rows.insert(
                static_cast<int>((static_cast<long long>(design) + odd + 1) / 2));  // row r holds 2r-odd and 2r-odd-1
    _data.clear();
    for (const int id : rows) {
        const int left = static_cast<int>(2LL * id - odd);  // never past the count, which is an int
        if (HasThumbnail(left) || HasThumbnail(left - 1)) _data.emplace_back(id);
    }
    Engine::SetShown(emptyNotice, _data.empty());
}

void CollectionScroller::LoadLargeData() {
    gone.clear();
    rebuildPending = false;
    BuildRows();
    // The list's own scale: 0 is its first row (the scroll view would call the top 1).
    if (scroller) scroller->ReloadData(0);
}

void CollectionScroller::LoadSmallDataButton_OnClick() {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    designs = db ? db->GetAmountSavedImage() : 0;
    _data = {CollectionItemData(1), CollectionItemData(2), CollectionItemData(3)};
    Engine::SetShown(emptyNotice, false);
    if (scroller) scroller->ReloadData(0);
}

void CollectionScroller::LateUpdate() {
    if (!rebuildPending || !scroller) return;
    rebuildPending = false;
    BuildRows();
    scroller->ReloadDataInPlace();
}

int CollectionScroller::GetNumberOfCells(Engine::RecyclingList&) { return static_cast<int>(_data.size()); }

float CollectionScroller::GetCellViewSize(Engine::RecyclingList&, int) { return ROW_HEIGHT; }

Engine::GameObject* CollectionScroller::GetCellView(Engine::RecyclingList& list, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    const std::string path = rowTemplate;
    Engine::GameObject* view = list.GetCellView(
        ROW_KIND, [&path](Engine::Transform* content) { return Engine::Template::Instantiate(path, content); });
    if (!view) return nullptr;
    view->SetName("Cell " + std::to_string(dataIndex));
    if (auto* row = view->GetComponent<DoubleCollectionItem>()) {
        row->owner = this;
        row->SetData(_data[static_cast<std::size_t>(dataIndex)].id);
    }
    return view;
}

}  // namespace CoreUI
