/*
 * Loads one powder into its slot, works out whether it is locked and passes a choice to the
 * sequencer. SetData clears the slot and starts LoadData, which stores the data and calls SetIcon
 * for the look and the picture. The same slots serve both tabs, so a slot is reset each time it is
 * filled.
 */
#include "stations/popup/PowderColorUIItem.h"

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "stations/popup/NailPolishPopup.h"

namespace GamePlay {

void PowderColorUIItem::SetData(int id, bool isGlow) {
    myData.reset();
    SetReady(false);
    Engine::SetShown(adsGO.Get(), false);
    Engine::SetShown(icon.Get(), false);
    Engine::SetShown(loading.Get(), true);
    gameObject()->SetActive(true);
    // A load begun for the other tab is dropped here, or it could finish late and put its powder
    // into this slot.
    StopAllTasks();
    StartTask(LoadData(DataAssets::ColorPath(isGlow ? ColorFamily::PowderGlow : ColorFamily::PowderNormal, id)));
}

Engine::Task PowderColorUIItem::LoadData(std::string path) {
    // Read in a later frame, as the store answers; a tab switched meanwhile started a new load.
    co_await Engine::Wait::NextFrame();
    auto data = DataAssets::Load<ColorDataSO>(path);
    if (!data) {
        // A powder without data leaves no empty slot with a spinner; the next SetData switches the
        // slot on again.
        gameObject()->SetActive(false);
        co_return;
    }
    // The data has to be stored before SetIcon runs, which returns at once without it.
    myData = data;
    SetReady(true);
    SetIcon();
}

void PowderColorUIItem::SetIcon() {
    if (!myData) return;
    const int id = myData->id;
    if (myData->isGlowColor) {
        NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
        LoadIcon("ColorIcons/Powders/Glow/" + std::to_string(id) + "/Icon.png");
        return;
    }
    const NailPolishPopup* owner = popup.Get();
    // All three conditions must hold for a lock. A powder for day 5 is locked on day 4, but a VIP
    // customer, the arrival of day 5 or an id in the popup's watched list opens it.
    const bool locked = !NailPolishPopup::IsVipCustomer() && NailPolishPopup::GameDay() < myData->dayUnlock &&
                        !(owner && owner->CheckWatchedAdsID(id));
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), locked, myData->dayUnlock);
    LoadIcon("ColorIcons/Powders/Normal/" + std::to_string(id) + "/Icon.png");
}

void PowderColorUIItem::Unlock() {
    // The id is recorded so that SetIcon still finds the powder open after a tab switch has
    // refilled the slots.
    if (NailPolishPopup* owner = popup.Get(); owner && myData) owner->AddWatchedAdsID(myData->id);
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
}

void PowderColorUIItem::OnClickHandle() {
    if (NailPolishPopup* owner = popup.Get()) owner->HideDoneButton();
    NailPolishSequencer* sequencer = NailPolishSequencer::Current();
    // A slot still loading has no data, so there is nothing to choose yet.
    if (!sequencer || !myData) return;
    const auto& chosen = sequencer->currentNailData().colorSO;
    // The colour already chosen is not sent to the sequencer again.
    if (chosen && chosen->isGlowColor == myData->isGlowColor && chosen->id == myData->id) return;
    sequencer->ChooseColorNailPolish(myData);
}

}  // namespace GamePlay
