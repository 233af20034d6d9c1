/*
 * Builds the colour list for nail painting and passes each tapped colour to the current
 * GamePlayController as the marker's colour at once. Unlike a preview that waits for confirmation,
 * the choice takes effect on the tap; Done ends the painting step. The id kept here serves to mark
 * the chosen item.
 */
#include "stations/painting/ChoosePaintColorsPopup.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "stations/painting/PaintColorItem.h"

namespace GamePlay {

ChoosePaintColorsPopup::ChoosePaintColorsPopup() {
    list.def.itemTemplate = "UI/ChoosePaintColorsPopup/PaintColorItem";
    // The painting palette is the stencils' one.
    list.def.count = CONFIG::AMOUNT_COLOR_STENCIL_AND_PAINT;
    // Each colour has its own folder, so item 4 loads ColorIcons/StencilsAndPaint/4/Icon.png.
    list.def.fill = [](CoreUI::ListItem& item) {
        if (auto* colour = dynamic_cast<PaintColorItem*>(&item))
            colour->LoadColor(ColorFamily::StencilsAndPaint,
                              "ColorIcons/StencilsAndPaint/" + std::to_string(item.myId) + "/Icon.png");
    };
    list.def.chosen = [this](const CoreUI::ListItem& item) { return item.myId == chosenId; };
    // A colour asset that did not load leaves the marker as it was.
    list.def.choose = [this](CoreUI::ListItem& item) {
        GamePlayController* sequencer = GamePlayController::Current();
        // Both are needed before the id is stored, so the marked item matches a colour that was
        // handed on.
        if (auto colour = CoreUI::ColorListItem::DataOf(item); sequencer && colour) {
            chosenId = item.myId;
            sequencer->SetMarkerColorNailPainting(colour->color);
        }
    };
    popup.doneAfterChoose = false;
    // Item ids are compared with this, and -1 leaves the list unmarked when it opens.
    popup.shown = [this] { chosenId = -1; };
    popup.done = [] {
        if (GamePlayController* sequencer = GamePlayController::Current()) sequencer->OnCompleteNailPainting();
    };
}

}  // namespace GamePlay
