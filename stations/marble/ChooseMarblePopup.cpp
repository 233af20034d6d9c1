#include "stations/marble/ChooseMarblePopup.h"

#include "core/data/Config.h"
#include "core/data/CustomerRequestType.h"
#include "core/game/GameController.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "stations/marble/MarbleItem.h"

namespace GamePlay {

void ChooseMarblePopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        Engine::Tween::Kill(panel);
        const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
        panel->SetAnchoredPosition(PANEL_HIDDEN);
    }
    // Shown before the items: their icons load in tasks, which need an active popup.
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        MarbleItem* item = items[i].Get();
        if (!item) continue;
        if (static_cast<int>(i) < CONFIG::AMOUNT_MARBLE)
            item->SetData(static_cast<int>(i) + 1);
        else
            item->gameObject()->SetActive(false);
    }
    if (Engine::ScrollRect* list = myScroll.Get()) {
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);

    const GameController* game = GameController::Instance();
    CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
    if (!game || !screen) return;
    const CustomerRequestData& request = game->customerData.request;
    if (request.type == CustomerRequestType::Marble && request.id >= 1 && request.id <= CONFIG::AMOUNT_MARBLE)
        screen->ShowMarbleRequest(request.id);
}

}  // namespace GamePlay
