/*
 * Opens the stencil colour panel: parks it out of view, fills the colour slots and slides it in. A
 * stencil found in the game controller's special list offers just its paired colour; the others
 * offer the configured range.
 */
#include "stations/stencil/ChooseStencilColorsPopup.h"

#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "stations/stencil/StencilColorItem.h"

namespace GamePlay {

// The two lists are paired by position: the stencil at index 2 takes the colour at index 2, and
// entries beyond the shorter list are ignored. Zero means no restriction, which cannot clash with
// a slot's colour because those start at 1.
int ChooseStencilColorsPopup::OnlyColorOf(int stencilId) {
    const GameController* game = GameController::Instance();
    if (!game) return 0;
    const auto& stencils = game->lstSpecialStencilsID;
    const auto& colors = game->lstSpecialStencilColorID;
    for (std::size_t i = 0; i < stencils.size() && i < colors.size(); ++i)
        if (stencils[i] == stencilId) return colors[i];
    return 0;
}

void ChooseStencilColorsPopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        Engine::Tween::Kill(panel);
        const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
        panel->SetAnchoredPosition(PANEL_HIDDEN);
    }
    const GameController* game = GameController::Instance();
    const GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr;
    const int only = sequencer ? OnlyColorOf(sequencer->stencilData.id) : 0;
    // Shown before the items: their icons load in tasks, which need an active popup.
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        StencilColorItem* item = items[i].Get();
        if (!item) continue;
        const int id = static_cast<int>(i) + 1;
        // With only at 3, slot 2 shows colour 3 and the others are hidden.
        if (id <= CONFIG::AMOUNT_COLOR_STENCIL_AND_PAINT && (only == 0 || only == id))
            item->SetData(id);
        else
            item->gameObject()->SetActive(false);
    }
    if (Engine::ScrollRect* list = colorScroll.Get()) {
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);
}

}  // namespace GamePlay
