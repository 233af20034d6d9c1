#include "stations/popup/PowderColorUIItem.h"

#include "core/data/DataAssets.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/MediationManager.h"
#include "stations/popup/NailPolishPopup.h"

namespace GamePlay {

void PowderColorUIItem::Awake() {
    Engine::Ref<PowderColorUIItem> self = this;
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (PowderColorUIItem* item = self.Get()) item->OnClickMyButton();
        });
}

bool PowderColorUIItem::IsLocked() const {
    const Engine::GameObject* marker = adsGO.Get();
    return marker && marker->activeSelf();
}

void PowderColorUIItem::SetData(int id, bool isGlow) {
    ++generation;
    myData.reset();
    waitingForAd = false;
    Engine::SetShown(adsGO.Get(), false);
    Engine::SetShown(icon.Get(), false);
    Engine::SetShown(loading.Get(), true);
    gameObject()->SetActive(true);
    StopAllTasks();
    StartTask(LoadData(DataAssets::ColorPath(isGlow ? ColorFamily::PowderGlow : ColorFamily::PowderNormal, id)));
}

Engine::Task PowderColorUIItem::LoadData(std::string path) {
    // Read in a later frame, as the store answers; a tab switched meanwhile started a new load.
    co_await Engine::Wait::NextFrame();
    auto data = DataAssets::Load<ColorDataSO>(path);
    if (!data) {
        gameObject()->SetActive(false);
        co_return;
    }
    myData = data;
    SetIcon();
}

void PowderColorUIItem::SetIcon() {
    if (!myData) return;
    const int id = myData->id;
    NailPolishPopup* owner = popup.Get();
    if (myData->isGlowColor) {
        NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
        LoadIcon("ColorIcons/Powders/Glow/" + std::to_string(id) + "/Icon.png");
        return;
    }
    const bool locked = !NailPolishPopup::IsVipCustomer() && NailPolishPopup::GameDay() < myData->dayUnlock &&
                        !(owner && owner->CheckWatchedAdsID(id));
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), locked, myData->dayUnlock);
    LoadIcon("ColorIcons/Powders/Normal/" + std::to_string(id) + "/Icon.png");
}

void PowderColorUIItem::LoadIcon(const std::string& path) {
    GameController* game = GameController::Instance();
    Engine::UIImage* picture = icon.Get();
    if (!game || !picture) return;
    Engine::Ref<PowderColorUIItem> self = this;
    const int loadFor = generation;
    game->LoadImageStreamingAssets(picture, path, [self, loadFor] {
        PowderColorUIItem* item = self.Get();
        if (!item || item->generation != loadFor) return;
        Engine::SetShown(item->icon.Get(), true);
        Engine::SetShown(item->loading.Get(), false);
    });
}

void PowderColorUIItem::Unlock() {
    if (NailPolishPopup* owner = popup.Get(); owner && myData) owner->AddWatchedAdsID(myData->id);
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
}

void PowderColorUIItem::OnClickMyButton() {
    if (!myData || waitingForAd) return;
    NailPolishPopup::PlayUISound();
    if (!IsLocked()) {
        OnClickHandle();
        return;
    }
    waitingForAd = true;
    Engine::Ref<PowderColorUIItem> self = this;
    const int askedFor = generation;
    HalcyraSDK::MediationManager::Instance()->ShowRewarded([self, askedFor](bool earned) {
        PowderColorUIItem* item = self.Get();
        if (!item || item->generation != askedFor) return;
        item->waitingForAd = false;
        // A refused or failed advertisement changes nothing.
        if (!earned || !item->IsLocked()) return;
        item->Unlock();
        item->OnClickHandle();
    });
}

void PowderColorUIItem::OnClickHandle() {
    if (NailPolishPopup* owner = popup.Get()) owner->HideDoneButton();
    NailPolishSequencer* sequencer = NailPolishSequencer::Current();
    if (!sequencer || !myData) return;
    const auto& chosen = sequencer->currentNailData().colorSO;
    if (chosen && chosen->isGlowColor == myData->isGlowColor && chosen->id == myData->id) return;
    sequencer->ChooseColorNailPolish(myData);
}

}  // namespace GamePlay
