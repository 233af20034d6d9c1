/*
 * Drives the stencil list and decides where the player goes from it. The list's lambdas fetch the
 * icons, set the locks and pass a tapped id to the current GamePlayController, whose stencilData
 * then tells which item is marked as chosen. The same stencilData is read again at Done, where an
 * id of 0 or less means that nothing was picked.
 */
#include "stations/stencil/ChooseStencilsPopup.h"

#include <string>

#include "core/data/Config.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/ListItem.h"
#include "core/ui/UIManager.h"
#include "sdk/MediationManager.h"
#include "stations/stencil/StencilController.h"

namespace GamePlay {

namespace {

// A missing game or customer counts as not VIP, so the special stencils are then locked.
bool IsVipCustomer() {
    const GameController* game = GameController::Instance();
    return game && game->customerData.so && game->customerData.so->isVip;
}
}  // namespace

ChooseStencilsPopup::ChooseStencilsPopup() {
    list.def.itemTemplate = "UI/ChooseStencilsPopup/StencilItem";
    list.def.count = CONFIG::AMOUNT_STENCILS;
    list.def.fill = [](CoreUI::ListItem& item) {
        item.LoadIconStreaming("Stencils/" + std::to_string(item.myId) + "/Icon.png");
        item.SetLocked(!IsVipCustomer() && StencilController::IsSpecialStencil(item.myId));
    };
    list.def.chosen = [](const CoreUI::ListItem& item) {
        const GamePlayController* sequencer = GamePlayController::Current();
        return sequencer && sequencer->stencilData.id == item.myId;
    };
    list.def.ignoreTapOnChosen = true;
    list.def.choose = [](CoreUI::ListItem& item) {
        if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnChoosingStencilItem(item.myId);
    };
    // Without the advertisement service a locked stencil stays locked.
    list.def.showRewarded = [](std::function<void(bool)> answer) {
        // The answer is moved only inside this branch, so the other one still holds a callable to
        // refuse with.
        if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
            mediation->ShowRewarded(std::move(answer));
        else
            answer(false);
    };
    // Done is there from the start: a player may leave the nails as polished.
    popup.doneAtShow = true;
    popup.shown = [] {
        const GameController* game = GameController::Instance();
        CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
        if (!game || !screen) return;
        const CustomerRequestData& request = game->customerData.request;
        // The request id is checked against 1 to AMOUNT_STENCILS, the same count that sizes the
        // list, so a stencil request outside that range shows no bubble.
        if (request.type == CustomerRequestType::Stencil && request.id >= 1 && request.id <= CONFIG::AMOUNT_STENCILS)
            screen->ShowStencilRequest(request.id);
    };
    popup.done = [] {
        // The bubble goes before the branch below, so it is hidden whether the gameplay ends here
        // or moves on to the colours.
        if (CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current()) screen->HideRequestBubble();
        GamePlayController* sequencer = GamePlayController::Current();
        // The return keeps the colour popup from being spawned once the gameplay has been
        // completed.
        if (sequencer && sequencer->stencilData.id <= 0) {
            sequencer->GameplayCompleted();
            return;
        }
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChooseStencilColorsPopup();
    };
}

}  // namespace GamePlay
