/*
 * Sets up the accessory list by filling in callbacks that the shared list popup runs. The popup
 * keeps no choice of its own: a tap goes to the sequencer, and the chosen mark is read back from
 * the sequencer's accessoryData.
 */
#include "stations/accessory/ChooseAccessoriesPopup.h"

#include <string>

#include "core/data/Config.h"
#include "core/data/CustomerRequestType.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/ListItem.h"

namespace GamePlay {

ChooseAccessoriesPopup::ChooseAccessoriesPopup() {
    list.def.itemTemplate = "UI/ChooseAccessoriesPopup/AccessoryItem";
    list.def.count = CONFIG::AMOUNT_ACCESSORIES;
    list.def.fill = [](CoreUI::ListItem& item) {
        // Item 3, for example, loads "Accessories/3/Icon".
        item.LoadIconResource("Accessories/" + std::to_string(item.myId) + "/Icon");
    };
    list.def.chosen = [](const CoreUI::ListItem& item) {
        const GamePlayController* sequencer = GamePlayController::Current();
        // With no sequencer, no item counts as chosen.
        return sequencer && sequencer->accessoryData.id == item.myId;
    };
    // Accessories carry no advertisement lock of their own (the option may).
    list.def.choose = [](CoreUI::ListItem& item) {
        if (GamePlayController* sequencer = GamePlayController::Current())
            sequencer->OnChoosingAccessoryItem(item.myId);
    };
    popup.shown = [] {
        const GameController* game = GameController::Instance();
        CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
        if (!game || !screen) return;
        const CustomerRequestData& request = game->customerData.request;
        // Ids run from 1 to AMOUNT_ACCESSORIES; a request outside that range, or for another kind
        // of decoration, shows no bubble.
        if (request.type == CustomerRequestType::Accessory && request.id >= 1 &&
            request.id <= CONFIG::AMOUNT_ACCESSORIES)
            screen->ShowAccessoryRequest(request.id);
    };
    popup.done = [] {
        // The bubble goes first, then the confirmation starts the station's wait for the press.
        if (CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current()) screen->HideRequestBubble();
        if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnConfirmAccessoryItem();
    };
}

}  // namespace GamePlay
