/*
 * Sets up the pattern list and hands a tapped pattern's id to the current GamePlayController. The
 * popup keeps no choice itself: the marked item is found by comparing ids with the sequencer's
 * marbleData. Each showing also puts the customer's requested pattern on the game screen when
 * there is one.
 */
#include "stations/marble/ChooseMarblePopup.h"

#include "core/data/Config.h"
#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/ListItem.h"

namespace GamePlay {

ChooseMarblePopup::ChooseMarblePopup() {
    list.def.itemTemplate = "UI/ChooseMarblePopup/MarbleItem";
    list.def.count = CONFIG::AMOUNT_MARBLE;
    // The icon is the pattern asset's own picture.
    list.def.fill = [](CoreUI::ListItem& item) {
        // A pattern that did not load, or has no icon path, leaves the item's picture untouched.
        const auto pattern = DataAssets::LoadMarbleDataSO(item.myId);
        if (pattern && !pattern->icon.empty()) item.LoadIconResource(pattern->icon);
    };
    list.def.chosen = [](const CoreUI::ListItem& item) {
        const GamePlayController* sequencer = GamePlayController::Current();
        return sequencer && sequencer->marbleData.id == item.myId;
    };
    list.def.choose = [](CoreUI::ListItem& item) {
        if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnChoosingMarbleItem(item.myId);
    };
    popup.doneAfterChoose = false;
    popup.shown = [] {
        const GameController* game = GameController::Instance();
        CoreUI::GameScreenHud* screen = CoreUI::GameScreenHud::Current();
        if (!game || !screen) return;
        const CustomerRequestData& request = game->customerData.request;
        // Pattern ids start at 1. A request of another type, or with an id of 0 or above
        // AMOUNT_MARBLE, shows no hint.
        if (request.type == CustomerRequestType::Marble && request.id >= 1 && request.id <= CONFIG::AMOUNT_MARBLE)
            screen->ShowMarbleRequest(request.id);
    };
}

}  // namespace GamePlay
