#include "stations/stencil/ChooseStencilsPopup.h"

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
#include "stations/stencil/StencilItem.h"

namespace GamePlay {

void ChooseStencilsPopup::Awake() {
    Engine::Ref<ChooseStencilsPopup> self(this);
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (ChooseStencilsPopup* popup = self.Get()) popup->OnClickDoneButton();
        });
    for (auto& item : items)
        if (StencilItem* stencil = item.Get()) stencil->popup = this;
}

void ChooseStencilsPopup::Show() {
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
        StencilItem* item = items[i].Get();
        if (!item) continue;
        if (static_cast<int>(i) < CONFIG::AMOUNT_STENCILS)
            item->SetData(static_cast<int>(i) + 1);
        else
            item->gameObject()->SetActive(false);
    }
    // Done is there from the start: a player may leave the nails as polished.
    ShowDoneButton();
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);

    const GameController* game = GameController::Instance();
    CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
    if (!game || !screen) return;
    const CustomerRequestData& request = game->customerData.request;
    if (request.type == CustomerRequestType::Stencil && request.id >= 1 && request.id <= CONFIG::AMOUNT_STENCILS)
        screen->ShowStencilRequest(request.id);
}

void ChooseStencilsPopup::ShowDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(true);
}

void ChooseStencilsPopup::HideDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(false);
}

void ChooseStencilsPopup::OnClickDoneButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    gameObject()->SetActive(false);
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
    if (screen) screen->HideRequestBubble();
    GameController* game = GameController::Instance();
    GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    if (sequencer && sequencer->stencilData.id <= 0) {
        sequencer->GameplayCompleted();
        return;
    }
    if (ui) ui->SpawnChooseStencilColorsPopup();
}

}  // namespace GamePlay
