/*
 * Draws one row of the tool shop and answers its tap. Init hides the row's parts and hands over to
 * SetData, which picks the icon and then draws the row through Locked, CanActive or Actived. A tap
 * goes by the advertisement badge: hidden, it leads straight to Unlocked; shown, it asks for an
 * advertisement whose answer reaches OnRewardedUnlock. Unlocks are written through ToolInventory
 * first, and the shop is then told which row or count to redraw. Callbacks hold Refs and a copy of
 * the tool asked for, because the row may be gone or refilled by then.
 */
#include "progression/tools/ToolItem.h"

#include <string>

#include "core/database/DataBaseManager.h"
#include "core/game/ImageLoading.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolInventory.h"
#include "progression/tools/ToolShopScreenController.h"
#include "sdk/MediationManager.h"

namespace CoreUI {
namespace {

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// Without a sprite the button keeps its present picture and only the tint changes.
void SetButtonImage(Engine::Button* button, const std::shared_ptr<Engine::Sprite>& sprite, Engine::Color color) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<Engine::UIImage>()) {
        if (sprite) image->SetSprite(sprite);
        image->SetColor(color);
    }
}

}  // namespace

void ToolItem::Awake() {
    Engine::Ref<ToolItem> self(this);
    if (myBtn)
        myBtn->onClick().AddListener([self] {
            if (ToolItem* item = self.Get()) item->OnClickMyButton();
        });
}

void ToolItem::SetShop(ToolShopScreenController* shop) { shopScreen = Engine::Ref<ToolShopScreenController>(shop); }

// SetData shows the parts it needs but does not hide the other icons, so they are cleared here; a
// row going from a drill to a file would otherwise show both.
void ToolItem::Init(const ToolItemData& _data) {
    Engine::SetShown(formIcon, false);
    Engine::SetShown(fileIcon, false);
    Engine::SetShown(drillIcon, false);
    Engine::SetShown(loading, false);
    Engine::SetShown(adsGO, false);
    Engine::SetShown(unlockTxt, false);
    // Active before the data, so the icon's load runs as a task of this row and dies with it.
    gameObject()->SetActive(true);
    SetData(_data);
}

void ToolItem::SetData(const ToolItemData& _data) {
    myData = _data;
    // A load for what the row showed before must not land on what it shows now.
    StopTask(iconLoad);
    iconLoad = {};
    const ToolShopScreenController* shop = shopScreen.Get();
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db) return;
    ToolInventory inventory(*db);
    const int equipped = inventory.Equipped(myData.type);
    switch (myData.type) {
        case ToolItemType::Drill:
            if (drillIcon) drillIcon->SetSprite(shop ? shop->GetDrillIcon(myData.id) : nullptr);
            Engine::SetShown(drillIcon, true);
            break;
        case ToolItemType::File:
            if (fileIcon) fileIcon->SetSprite(shop ? shop->GetFileIcon(myData.id) : nullptr);
            Engine::SetShown(fileIcon, true);
            break;
        case ToolItemType::Form:
            // The form's icon stays hidden, with the loading sign in its place, until the load's
            // callback swaps the two.
            Engine::SetShown(loading, true);
            if (formIcon) {
                formIcon->transform()->SetLocalEulerAngles({0, 0, 0});
                Engine::Ref<ToolItem> self(this);
                const ToolItemData asked = myData;
                // Form 4 is read from "SmallForms/4". The callback compares kind and id with what
                // was asked, so a late picture does not uncover the icon of a row that has moved
                // on.
                iconLoad = StartTask(ImageLoading::ResourcesCorou(
                    Engine::Ref<Engine::UIImage>(formIcon), "SmallForms/" + std::to_string(myData.id), [self, asked] {
                        ToolItem* item = self.Get();
                        if (!item || item->myData != asked) return;
                        Engine::SetShown(item->formIcon, true);
                        Engine::SetShown(item->loading, false);
                    }));
            }
            break;
        default: break;
    }
    if (!ToolInventory::IsTool(myData.type)) return;
    const int unlockDay = inventory.UnlockDay(myData.id);
    // With unlock day 5 and no flag, day 4 draws Locked and day 5 draws CanActive. Unlock day 0 or
    // a set flag falls through to Actived, which tells owned from equipped.
    if (unlockDay > 0 && !inventory.IsUnlockedFlag(myData.type, myData.id)) {
        if (db->GetGameDay() < unlockDay)
            Locked(unlockDay);
        else
            CanActive();
        return;
    }
    Actived(equipped);
}

// Sets the hidden icons too, so the states need not know the kind, and a form's icon has its alpha
// before its picture arrives.
void ToolItem::SetIconsAlpha(float alpha) {
    for (Engine::UIImage* icon : {formIcon, fileIcon, drillIcon})
        if (icon) icon->SetColor(Engine::Color(1, 1, 1, alpha));
}

// Counts a draw even when the state stays the same, so draws() tells redraws apart from state
// changes.
void ToolItem::SetState(State value) {
    shownState = value;
    ++drawCount;
}

void ToolItem::Locked(int unlockDay) {
    SetButtonImage(myBtn, defaultSp, inactive);
    SetIconsAlpha(0.5f);
    // OnClickMyButton takes a hidden badge to mean an owned tool, and a locked row hides its
    // badge. Switching the button off is what keeps a tap from unlocking the tool early.
    if (myBtn) myBtn->SetInteractable(false);
    Engine::SetShown(adsGO, false);
    if (unlockTxt) unlockTxt->SetText("Unlock On\nDay " + std::to_string(unlockDay));
    Engine::SetShown(unlockTxt, true);
    SetState(State::Locked);
}

void ToolItem::CanActive() {
    SetButtonImage(myBtn, defaultSp, active);
    SetIconsAlpha(1);
    if (myBtn) myBtn->SetInteractable(true);
    Engine::SetShown(adsGO, true);
    Engine::SetShown(unlockTxt, false);
    SetState(State::CanActive);
}

// Row 3 with currentValue 3 gets the equipped frame, row 4 the plain one. Passing -1 matches no
// tool id and so draws the row as owned but not equipped.
void ToolItem::Actived(int currentValue) {
    const bool equipped = currentValue == myData.id;
    SetButtonImage(myBtn, equipped ? activeSp : defaultSp, equipped ? Engine::Color::White() : active);
    SetIconsAlpha(1);
    if (myBtn) myBtn->SetInteractable(true);
    Engine::SetShown(adsGO, false);
    Engine::SetShown(unlockTxt, false);
    SetState(equipped ? State::Equipped : State::Owned);
}

// Inactive rows are the spare ones beyond the kind's total and may still hold another tab's data,
// so they are passed over. The match needs no ownership check, since the tool was equipped until
// now.
void ToolItem::UpdateStatus(int lastId) {
    if (gameObject()->activeSelf() && myData.id == lastId) Actived(-1);
}

void ToolItem::Unlocked() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db || !ToolInventory::IsTool(myData.type)) return;
    const int lastId = ToolInventory(*db).UnlockAndEquip(myData.type, myData.id);
    // A tap on the equipped tool ends here with nothing to redraw. The drawn state is checked too,
    // so a row whose tool is equipped but not yet drawn that way still gets its frame.
    if (lastId == myData.id && shownState == State::Equipped) return;
    // The row passes itself to be left out: it draws its own frame just below, and the shop only
    // has to take the frame off the row of lastId.
    if (ToolShopScreenController* shop = shopScreen.Get()) shop->UpdateStatus(this, lastId);
    // The picture and state are enough here: an owned or unlockable row already has full alpha and
    // a live button, and OnRewardedUnlock has hidden the badge.
    SetButtonImage(myBtn, activeSp, Engine::Color::White());
    SetState(State::Equipped);
}

void ToolItem::OnClickMyButton() {
    PlaySound("UI");
    if (!adsGO || !adsGO->activeSelf()) {
        Unlocked();
        return;
    }
    ToolShopScreenController* shop = shopScreen.Get();
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    // The row's own flag stops a second request from this row, and the shop's flag stops one from
    // another row while an advertisement is out.
    if (waitingAd || (shop && shop->adPending()) || !mediation) return;
    // Both flags are set before the request, so an answer arriving within the call would still
    // find them set and clear them.
    waitingAd = true;
    if (shop) shop->SetAdPending(true);
    Engine::Ref<ToolItem> self(this);
    Engine::Ref<ToolShopScreenController> shopRef = shopScreen;
    const ToolItemData asked = myData;
    mediation->ShowRewarded([self, shopRef, asked](bool rewarded) {
        // Cleared whatever the answer and even if the row is gone; otherwise no row of this shop
        // could ask again.
        if (ToolShopScreenController* s = shopRef.Get()) s->SetAdPending(false);
        ToolItem* item = self.Get();
        if (item) item->waitingAd = false;
        if (!rewarded) return;
        if (item) {
            item->OnRewardedUnlock(asked);
            return;
        }
        // The shop was left before the answer came: the advertisement was watched all the same, so
        // the tool is the player's; there is no row left to redraw.
        if (DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance())
            ToolInventory(*db).UnlockAndEquip(asked.type, asked.id);
    });
}

void ToolItem::OnRewardedUnlock(const ToolItemData& asked) {
    if (myData == asked) {
        // Unlocked does not touch the badge; left showing, it would make the next tap ask for
        // another advertisement.
        Engine::SetShown(adsGO, false);
        Unlocked();
        // The count is refreshed on this path because ownership grew; equipping a tool already
        // owned leaves it as it was.
        if (ToolShopScreenController* shop = shopScreen.Get()) shop->ReloadProgress();
        return;
    }
    // The row was filled again while the advertisement ran (another tab): the tool asked for is
    // the one the player watched for, whatever the row shows now.
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db) return;
    // The shop gives a row the same id on each tab, so a mismatch means another kind is open. The
    // previous id is dropped, as no visible row has a frame to lose; reopening the tab reads the
    // new state from the database.
    ToolInventory(*db).UnlockAndEquip(asked.type, asked.id);
    if (ToolShopScreenController* shop = shopScreen.Get()) shop->ReloadProgress();
}

}  // namespace CoreUI
