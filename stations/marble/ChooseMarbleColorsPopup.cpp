/*
 * Builds the colour list for one ring and relays the player's taps to the current
 * GamePlayController. The constructor installs the callbacks; a tap records the item's id, then
 * passes the colour through OnTryColor, which keeps it for the done callback. That stored colour
 * is what Done sends, so previewing several colours commits just the last.
 */
#include "stations/marble/ChooseMarbleColorsPopup.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "stations/marble/MarbleColorItem.h"

namespace GamePlay {

ChooseMarbleColorsPopup::ChooseMarbleColorsPopup() {
    list.def.itemTemplate = "UI/ChooseMarbleColorsPopup/MarbleColorItem";
    list.def.count = CONFIG::AMOUNT_MARBLE_COLOR;
    list.def.fill = [](CoreUI::ListItem& item) {
        // Icon files are named by item id, so item 3 loads ColorIcons/Marble/3.png.
        if (auto* colour = dynamic_cast<MarbleColorItem*>(&item))
            colour->LoadColor(ColorFamily::Marble, "ColorIcons/Marble/" + std::to_string(item.myId) + ".png");
    };
    list.def.chosen = [this](const CoreUI::ListItem& item) { return item.myId == triedId; };
    // A colour asset that did not load offers nothing to drop.
    list.def.choose = [this](CoreUI::ListItem& item) {
        if (auto colour = CoreUI::ColorListItem::DataOf(item)) {
            triedId = item.myId;
            OnTryColor(colour->color);
        }
    };
    popup.panelHeight = 300;
    popup.doneAfterChoose = false;
    // A new ring: nothing tried on it yet.
    popup.shown = [this] { triedId = -1; };
    popup.done = [this] {
        // Without a current sequencer Done sends nothing.
        if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnChooseMarbleColor(tryColor);
    };
}

void ChooseMarbleColorsPopup::OnTryColor(Engine::Color color) {
    // Kept because the done callback takes no colour of its own.
    tryColor = color;
    ShowDoneButton();
    if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnTryMarbleColor(color);
}

}  // namespace GamePlay
