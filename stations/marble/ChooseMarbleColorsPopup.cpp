/*
 * Fills a sliding panel with marble colours and reports the player's choice to the sequencer.
 * Awake wires the Done button and gives the items a reference back to the popup, through which a
 * tapped item calls OnTryColor. That keeps the colour in tryColor, reveals Done and asks for a
 * preview; Done closes the popup and sends the kept colour on.
 */
#include "stations/marble/ChooseMarbleColorsPopup.h"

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
#include "stations/marble/MarbleColorItem.h"

namespace GamePlay {

namespace {
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}
}  // namespace

void ChooseMarbleColorsPopup::Awake() {
    Engine::Ref<ChooseMarbleColorsPopup> self(this);
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (ChooseMarbleColorsPopup* popup = self.Get()) popup->OnClickDoneButton();
        });
    // The items' popup reference is not among their template fields, so it is filled in here.
    for (auto& item : items)
        if (MarbleColorItem* colour = item.Get()) colour->popup = this;
}

void ChooseMarbleColorsPopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        // A slide still running from an earlier opening would go on moving the panel after it is
        // put back below.
        Engine::Tween::Kill(panel);
        const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
        panel->SetAnchoredPosition(PANEL_HIDDEN);
    }
    gameObject()->SetActive(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        MarbleColorItem* item = items[i].Get();
        if (!item) continue;
        // Slots count from 0 and colour ids from 1, so slot 0 shows colour 1. Slots past the last
        // colour are hidden.
        if (static_cast<int>(i) < CONFIG::AMOUNT_MARBLE_COLOR)
            item->SetData(static_cast<int>(i) + 1);
        else
            item->gameObject()->SetActive(false);
    }
    if (Engine::ScrollRect* list = colorScroll.Get()) {
        list->StopMovement();
        list->SetHorizontalNormalizedPosition(0);
    }
    // Hidden at each opening, so the colour kept from the previous ring cannot be confirmed
    // without a new tap.
    Engine::SetShown(doneBtn.Get(), false);
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);
}

void ChooseMarbleColorsPopup::OnTryColor(Engine::Color color) {
    tryColor = color;
    Engine::SetShown(doneBtn.Get(), true);
    if (GamePlayController* sequencer = Sequencer()) sequencer->OnTryMarbleColor(color);
}

void ChooseMarbleColorsPopup::OnClickDoneButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    // Closed before the sequencer is told, so that a popup reopened within that call would not be
    // hidden again here.
    gameObject()->SetActive(false);
    if (GamePlayController* sequencer = Sequencer()) sequencer->OnChooseMarbleColor(tryColor);
}

}  // namespace GamePlay
