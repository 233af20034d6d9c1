#include "stations/accessory/ChooseAccessoriesPopup.h"

#include "core/data/Config.h"
#include "core/data/CustomerRequestType.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "stations/accessory/AccessoryItem.h"

namespace GamePlay {

void ChooseAccessoriesPopup::Awake() {
    Engine::Ref<ChooseAccessoriesPopup> self(this);
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (ChooseAccessoriesPopup* popup = self.Get()) popup->OnClickDoneButton();
        });
    for (auto& item : items)
        if (AccessoryItem* accessory = item.Get()) accessory->popup = this;
}

void ChooseAccessoriesPopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        Engine::Tween::Kill(panel);
        const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
        panel->SetAnchoredPosition(PANEL_HIDDEN);
    }
    if (Engine::ScrollRect* list = myScroll.Get()) {
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
    // Shown before the items: their icons load in tasks, which need an active popup.
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        AccessoryItem* item = items[i].Get();
        if (!item) continue;
        if (static_cast<int>(i) < CONFIG::AMOUNT_ACCESSORIES)
            item->SetData(static_cast<int>(i) + 1);
        else
            item->gameObject()->SetActive(false);
    }
    HideDoneButton();
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);

    const GameController* game = GameController::Instance();
    CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
    if (!game || !screen) return;
    const CustomerRequestData& request = game->customerData.request;
    if (request.type == CustomerRequestType::Accessory && request.id >= 1 && request.id <= CONFIG::AMOUNT_ACCESSORIES)
        screen->ShowAccessoryRequest(request.id);
}

void ChooseAccessoriesPopup::ShowDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(true);
}

void ChooseAccessoriesPopup::HideDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(false);
}

void ChooseAccessoriesPopup::OnClickDoneButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    gameObject()->SetActive(false);
    CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
    if (screen) screen->HideRequestBubble();
    GameController* game = GameController::Instance();
    if (GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr)
        sequencer->OnConfirmAccessoryItem();
}

}  // namespace GamePlay
