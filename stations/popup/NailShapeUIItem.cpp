#include "stations/popup/NailShapeUIItem.h"

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/MediationManager.h"
#include "stations/polish/PolishScreenHooks.h"
#include "stations/popup/NailPolishPopup.h"

namespace GamePlay {

void NailShapeUIItem::Awake() {
    Engine::Ref<NailShapeUIItem> self = this;
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (NailShapeUIItem* item = self.Get()) item->OnClickMyButton();
        });
}

bool NailShapeUIItem::IsLocked() const {
    const Engine::GameObject* marker = adsGO.Get();
    return marker && marker->activeSelf();
}

void NailShapeUIItem::SetData(int id) {
    shapeId = id;
    myData.reset();
    waitingForAd = false;
    Engine::SetShown(icon.Get(), false);
    Engine::SetShown(adsGO.Get(), false);
    Engine::SetShown(loading.Get(), true);
    gameObject()->SetActive(true);
    StopAllTasks();
    StartTask(LoadMyData(id));
}

Engine::Task NailShapeUIItem::LoadMyData(int id) {
    // The shapes fill in one after the other: item n starts 2 x (n - 1) frames after the first.
    co_await Engine::Wait::NextFrame();
    for (int i = 0; i < 2 * (id - 1); ++i) co_await Engine::Wait::EndOfFrame();
    auto data = DataAssets::LoadNailDataSO(id);
    if (!data) {
        gameObject()->SetActive(false);
        co_return;
    }
    myData = data;
    const bool open = NailPolishPopup::IsVipCustomer() || NailPolishPopup::GameDay() >= data->dayUnlock;
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), !open, data->dayUnlock);
    GameController* game = GameController::Instance();
    Engine::UIImage* picture = icon.Get();
    if (!game || !picture) co_return;
    Engine::Ref<NailShapeUIItem> self = this;
    game->LoadImageStreamingAssets(picture, "ShapeRequestIcons/" + std::to_string(id) + ".png", [self] {
        if (NailShapeUIItem* item = self.Get()) {
            Engine::SetShown(item->icon.Get(), true);
            Engine::SetShown(item->loading.Get(), false);
        }
    });
}

void NailShapeUIItem::Unlock() {
    NailPolishPopup::StyleItem(icon.Get(), bg.Get(), adsGO.Get(), adsTxt.Get(), false, 0);
    Engine::SetShown(icon.Get(), true);
    Engine::SetShown(loading.Get(), false);
}

void NailShapeUIItem::OnClickMyButton() {
    if (!myData || waitingForAd) return;
    NailPolishPopup::PlayUISound();
    if (!IsLocked()) {
        OnClickHandle();
        return;
    }
    waitingForAd = true;
    Engine::Ref<NailShapeUIItem> self = this;
    const int id = shapeId;
    HalcyraSDK::MediationManager::Instance()->ShowRewarded([self, id](bool earned) {
        NailShapeUIItem* item = self.Get();
        if (!item || item->shapeId != id) return;
        item->waitingForAd = false;
        // A refused or failed advertisement changes nothing.
        if (!earned || !item->IsLocked()) return;
        item->Unlock();
        item->OnClickHandle();
    });
}

void NailShapeUIItem::OnClickHandle() {
    if (NailPolishSequencer* sequencer = NailPolishSequencer::Current()) sequencer->SetDataNailPolish(shapeId);
    NailPolishPopup* owner = popup.Get();
    if (!owner || owner->gameObject()->isDestroying()) return;
    owner->ShowPowderColor();
    if (!PolishScreenHooks::ScreenPresent()) return;
    const GameController* game = GameController::Instance();
    const CustomerRequestType request = game ? game->customerData.request.type : CustomerRequestType::None;
    const PolishScreenHooks& screen = PolishScreenHooks::Current();
    if (request == CustomerRequestType::Color)
        PolishScreenHooks::Run(screen.checkAndShowRequestBubble);
    else if (request == CustomerRequestType::Shape)
        PolishScreenHooks::Run(screen.hideRequestBubble);
}

}  // namespace GamePlay
