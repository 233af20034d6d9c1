/*
 * Slides the colour list in, fills its entries and reports the Done tap to the gameplay
 * controller. Show resets the panel, the scroll position and the Done button each time, so nothing
 * carries over from an earlier painting. Done then stays hidden until NailPaintingController calls
 * ShowDoneButton from its press handling.
 */
#include "stations/painting/ChoosePaintColorsPopup.h"

#include "core/data/Config.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "stations/painting/PaintColorItem.h"

namespace GamePlay {

void ChoosePaintColorsPopup::Awake() {
    Engine::Ref<ChoosePaintColorsPopup> self(this);
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (ChoosePaintColorsPopup* popup = self.Get()) popup->OnClickDoneButton();
        });
}

void ChoosePaintColorsPopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        // A slide still running from an earlier Show would fight the position set below.
        Engine::Tween::Kill(panel);
        const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        // The panel takes the UI width, or 1080 when there is no UI manager.
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
        panel->SetAnchoredPosition(PANEL_HIDDEN);
    }
    // Shown before the items: their icons load in tasks, which need an active popup.
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        PaintColorItem* item = items[i].Get();
        if (!item) continue;
        // Colour ids start at 1, so slot 0 gets id 1 and slot 4 gets id 5. Slots at or past the
        // configured amount are hidden.
        if (static_cast<int>(i) < CONFIG::AMOUNT_COLOR_STENCIL_AND_PAINT)
            item->SetData(static_cast<int>(i) + 1);
        else
            item->gameObject()->SetActive(false);
    }
    if (Engine::ScrollRect* list = colorScroll.Get()) {
        // Leftover scroll speed would carry the list away from the start position set next.
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
    HideDoneButton();
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);
}

void ChoosePaintColorsPopup::ShowDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(true);
}

void ChoosePaintColorsPopup::HideDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(false);
}

void ChoosePaintColorsPopup::OnClickDoneButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    gameObject()->SetActive(false);
    GameController* game = GameController::Instance();
    if (GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr)
        sequencer->OnCompleteNailPainting();
}

}  // namespace GamePlay
