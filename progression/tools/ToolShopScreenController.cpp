/*
 * Runs the tool shop as three tabs over one shared set of rows. Init opens the form tab through
 * SetData, which tints the tabs, refills or hides the rows and shows the owned count; a tap on
 * another tab takes the same path. The rows call back for icons, to have the previous row's frame
 * removed, and to recount after an advertisement. They also share the shop's pendingAd flag, which
 * holds back a second request. The back button leads to the home screen under a transition.
 */
#include "progression/tools/ToolShopScreenController.h"

#include <string>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolInventory.h"
#include "progression/tools/ToolItem.h"

namespace CoreUI {
namespace {

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

void SetTint(Engine::Button* button, Engine::UIImage* icon, float alpha) {
    const Engine::Color tint(1, 1, 1, alpha);
    if (button)
        if (auto* image = button->gameObject()->GetComponent<Engine::UIImage>()) image->SetColor(tint);
    if (icon) icon->SetColor(tint);
}

// Id 1 reads entry 0. With seven icons, id 8 logs a warning and gives null, so an incomplete list
// does not stop the row from being drawn.
std::shared_ptr<Engine::Sprite> IconAt(const std::vector<std::shared_ptr<Engine::Sprite>>& icons, int id,
                                       const char* kind) {
    if (id >= 1 && id <= static_cast<int>(icons.size())) return icons[static_cast<std::size_t>(id - 1)];
    Engine::Log::Warning(std::string("ToolShopScreenController: no ") + kind + " icon for id " + std::to_string(id));
    return nullptr;
}

}  // namespace

void ToolShopScreenController::Awake() {
    Engine::Ref<ToolShopScreenController> self(this);
    // Builds one listener per tab, each with its own copy of the kind and a Ref that yields null
    // once the shop is gone.
    auto tab = [self](ToolItemType kind) {
        return [self, kind] {
            if (ToolShopScreenController* shop = self.Get()) shop->OnClickTab(kind);
        };
    };
    if (formBtn) formBtn->onClick().AddListener(tab(ToolItemType::Form));
    if (fileBtn) fileBtn->onClick().AddListener(tab(ToolItemType::File));
    if (drillBtn) drillBtn->onClick().AddListener(tab(ToolItemType::Drill));
    if (backBtn)
        backBtn->onClick().AddListener([self] {
            if (ToolShopScreenController* shop = self.Get()) shop->OnClickBackButton();
        });
    // A row fetches its file or drill icon through the shop while it is being filled, so it must
    // know the shop first.
    for (ToolItem* item : items)
        if (item) item->SetShop(this);
}

void ToolShopScreenController::Init() {
    // Cleared for a shop that is opened again, since a flag left set would make the back button
    // ignore its taps.
    leaving = false;
    gameObject()->SetActive(true);
    SetData(ToolItemType::Form);
}

// Refills every row from the database, which is also how a tab picks up tools unlocked or equipped
// while another was open.
void ToolShopScreenController::SetData(ToolItemType _type) {
    type = _type;
    SetTint(formBtn, formIcon, type == ToolItemType::Form ? 1 : INACTIVE_TAB_ALPHA);
    SetTint(fileBtn, fileIcon, type == ToolItemType::File ? 1 : INACTIVE_TAB_ALPHA);
    SetTint(drillBtn, drillIcon, type == ToolItemType::Drill ? 1 : INACTIVE_TAB_ALPHA);
    const int total = ToolInventory::Total(type);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    int owned = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        ToolItem* item = items[k];
        if (!item) continue;
        const int id = static_cast<int>(k) + 1;
        // Rows beyond the kind's total are switched off, not removed, so a larger kind can use
        // them again. With nine rows and seven drills, the drill tab hides rows 8 and 9 and the
        // form tab brings them back.
        if (id > total) {
            item->gameObject()->SetActive(false);
            continue;
        }
        item->SetShop(this);
        item->Init(ToolItemData(type, id));
        if (db && ToolInventory(*db).IsOwned(type, id)) ++owned;
    }
    ShowProgress(owned, total);
    // The scroll position is reset on each refill, so a tab does not open where the last one was
    // left.
    if (myScroll) myScroll->SetVerticalNormalizedPosition(1);
}

// Recounts without refilling the rows, which would restart the form pictures' loads and move the
// scroll position. The loop stops at the number of rows as well as at the kind's total.
void ToolShopScreenController::ReloadProgress() {
    const int total = ToolInventory::Total(type);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    int owned = 0;
    if (db) {
        const ToolInventory inventory(*db);
        for (int id = 1; id <= total && id <= static_cast<int>(items.size()); ++id)
            if (inventory.IsOwned(type, id)) ++owned;
    }
    ShowProgress(owned, total);
}

// Three of eight gives a bar at 0.375 and the text "3/8"; a total of 0 gives an empty bar instead
// of a division by zero. The two numbers are kept for View.
void ToolShopScreenController::ShowProgress(int owned, int total) {
    ownedShown = owned;
    totalShown = total;
    if (progress) progress->SetValue(total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f);
    if (progressTxt) progressTxt->SetText(std::to_string(owned) + "/" + std::to_string(total));
}

// The current row draws itself. The others compare their id with lastId, so at most the row that
// had the frame is redrawn.
void ToolShopScreenController::UpdateStatus(const ToolItem* currentItem, int lastId) {
    for (ToolItem* item : items)
        if (item && item != currentItem) item->UpdateStatus(lastId);
}

std::shared_ptr<Engine::Sprite> ToolShopScreenController::GetFileIcon(int id) const {
    return IconAt(fileIcons, id, "file");
}
std::shared_ptr<Engine::Sprite> ToolShopScreenController::GetDrillIcon(int id) const {
    return IconAt(drillIcons, id, "drill");
}

void ToolShopScreenController::OnClickTab(ToolItemType tab) {
    PlaySound("UI");
    // A tap on the open tab leaves its rows, running loads and scroll position alone.
    if (tab != type) SetData(tab);
    GameController::ReleaseMemory();
}

void ToolShopScreenController::OnClickBackButton() {
    // A second tap during the transition would start another one, so the first tap closes the way.
    if (leaving) return;
    leaving = true;
    PlaySound("Close_UI");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    Engine::Ref<ToolShopScreenController> self(this);
    ui->StartTransition(BACK_TRANSITION_SECONDS, [self] {
        // If the shop went away during the transition, something else may be on screen, and
        // spawning the home screen would displace it.
        if (!self.Get()) return;
        if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
    });
}

ScreenView ToolShopScreenController::View() const {
    ScreenView view;
    view.name = "ToolShopScreen";
    // Leaving takes precedence over a pending advertisement, since both flags can be set at once.
    view.phase = leaving ? "leaving" : pendingAd ? "waiting for an advertisement" : "open";
    view.buttons = {ButtonView::Of("Tabs/FormTab", formBtn), ButtonView::Of("Tabs/FileTab", fileBtn),
                    ButtonView::Of("Tabs/DrillTab", drillBtn), ButtonView::Of("BackButton", backBtn)};
    // The tab figure is the enum's number: 2 for drills, 3 for forms, 4 for files.
    view.figures = {{"tab", static_cast<int>(type)}, {"owned", ownedShown}, {"total", totalShown}};
    return view;
}

}  // namespace CoreUI
