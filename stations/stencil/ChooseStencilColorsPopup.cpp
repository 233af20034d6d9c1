/*
 * Sets up the row of polish colours that follows the choice of a stencil. The constructor stores
 * lambdas in the list's definition and the popup's hooks, and they look up the running
 * GamePlayController whenever they are called, so no pointer to it is kept here. The stencil id
 * held there passes through OnlyColorOf, whose answer drives both the list's filter and the row's
 * layout, so the two agree. A tap sends the colour's data back to the same controller.
 */
#include "stations/stencil/ChooseStencilColorsPopup.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "engine/object/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "stations/stencil/StencilColorItem.h"

namespace GamePlay {

namespace {
// Without a running controller the answer is 0, the same as for a stencil that may take any
// colour.
int OnlyColorNow() {
    const GamePlayController* sequencer = GamePlayController::Current();
    return sequencer ? ChooseStencilColorsPopup::OnlyColorOf(sequencer->stencilData.id) : 0;
}
}  // namespace

int ChooseStencilColorsPopup::OnlyColorOf(int stencilId) {
    const GameController* game = GameController::Instance();
    if (!game) return 0;
    const auto& stencils = game->lstSpecialStencilsID;
    const auto& colors = game->lstSpecialStencilColorID;
    // The two lists are paired by index, and the loop ends with the shorter one. With stencils {4,
    // 9} and colours {2, 6}, id 9 gives 6, while id 5 matches nothing and gives 0.
    for (std::size_t i = 0; i < stencils.size() && i < colors.size(); ++i)
        if (stencils[i] == stencilId) return colors[i];
    return 0;
}

ChooseStencilColorsPopup::ChooseStencilColorsPopup() {
    list.def.itemTemplate = "UI/ChooseStencilColorsPopup/StencilColorItem";
    list.def.count = CONFIG::AMOUNT_COLOR_STENCIL_AND_PAINT;
    list.def.shows = [](int id) {
        const int only = OnlyColorNow();
        return only == 0 || only == id;
    };
    list.def.fill = [](CoreUI::ListItem& item) {
        if (auto* colour = dynamic_cast<StencilColorItem*>(&item))
            colour->LoadColor(ColorFamily::StencilsAndPaint,
                              "ColorIcons/StencilsAndPaint/" + std::to_string(item.myId) + "/Icon.png");
    };
    list.def.chosen = [](const CoreUI::ListItem& item) {
        const GamePlayController* sequencer = GamePlayController::Current();
        // The nullptr arm makes the conditional yield a temporary, which the const reference keeps
        // alive until the return.
        const auto& chosen = sequencer ? sequencer->stencilData.colorSO : nullptr;
        return chosen && chosen->id == item.myId;
    };
    // A colour asset that did not load leaves the sheet as it was.
    list.def.choose = [](CoreUI::ListItem& item) {
        GamePlayController* sequencer = GamePlayController::Current();
        if (auto colour = CoreUI::ColorListItem::DataOf(item); sequencer && colour)
            sequencer->OnChoosingStencilColor(colour);
    };
    popup.doneAfterChoose = false;
    // Laid out again at each showing, since the stencil may have changed between a special and an
    // ordinary one.
    popup.shown = [this] { LayOutFor(OnlyColorNow() != 0); };
}

void ChooseStencilColorsPopup::LayOutFor(bool special) {
    Engine::SetShown(specialNote.Get(), special);
    Engine::ScrollRect* view = scroll.Get();
    Engine::Transform* content = view ? view->content() : nullptr;
    Engine::LayoutGroup* row = content ? content->gameObject()->GetComponent<Engine::LayoutGroup>() : nullptr;
    Engine::RectTransform* viewport = view ? view->viewport() : nullptr;
    if (!row) return;
    // The template's padding is read once, before the first overwrite, because a special stencil
    // replaces it and an ordinary one must get it back. With a viewport 1080 wide the special
    // start is 1080 / 2 + 24 = 564.
    if (rowStart < 0) rowStart = row->paddingStart;
    // The lone swatch starts just right of the middle, where the note ends on the left; the panel is
    // as wide as the screen, so the middle is found from the viewport and not from the reference.
    row->paddingStart = special && viewport ? viewport->rect().width / 2 + NOTE_GAP : rowStart;
    row->Arrange();
}

}  // namespace GamePlay
