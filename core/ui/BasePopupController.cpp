/*
 * Opens and closes a popup by scaling its content panel between 0 and 1 while the shadow behind it
 * fades in or out. InitUI resets the panel and wires the buttons and keys, ZoomInContentRect then
 * brings it up, and ClosePopup zooms it out and deactivates the object. They share isScaling,
 * which blocks the close button and keys while a zoom runs.
 */
#include "core/ui/BasePopupController.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void BasePopupController::InitUI(CallBack initAct) {
    if (content) {
        Engine::Tween::Kill(content);
        content->SetLocalScale({0, 0, 0});
    }
    // Only the end of a zoom clears this, so a caller of InitUI must follow with ZoomInContentRect
    // or the close button and keys stay dead.
    isScaling = true;
    if (shadowImg) {
        Engine::Tween::Kill(shadowImg);
        shadowImg->SetColor(Engine::Color{0, 0, 0, 0});
        Engine::Tween::Fade(shadowImg, MAX_FADE, DURATION);
    }
    if (closeBtn) {
        // The popup can be opened again, and without this each opening would add another close
        // listener.
        closeBtn->onClick().RemoveAllListeners();
        Engine::Ref<BasePopupController> self(this);
        closeBtn->onClick().AddListener([self] {
            BasePopupController* popup = self.Get();
            if (popup && !popup->isScaling) popup->ClosePopup({});
        });
    }
    Engine::Ref<BasePopupController> popup(this);
    // A key does nothing while the panel zooms, as a tap on its buttons does nothing then.
    auto press = [popup](Engine::Button* (BasePopupController::*which)() const) {
        // The button is asked for at the key press, not at opening, so the key follows whatever
        // which returns by then.
        BasePopupController* shown = popup.Get();
        Engine::Button* button = shown ? (shown->*which)() : nullptr;
        if (button && !shown->isScaling && button->IsInteractable() && button->gameObject()->activeInHierarchy())
            button->Press();
    };
    Engine::BackKey::Raise(
        gameObject(), [press] { press(&BasePopupController::backButton); },
        [press] { press(&BasePopupController::confirmButton); });
    gameObject()->SetActive(true);
    if (initAct) initAct();
}

void BasePopupController::Show() {
    InitUI({});
    ZoomInContentRect({});
}

void BasePopupController::ZoomInContentRect(CallBack completedAct) {
    Engine::Ref<BasePopupController> self(this);
    auto done = [self, completedAct = std::move(completedAct)] {
        if (BasePopupController* popup = self.Get()) popup->isScaling = false;
        if (completedAct) completedAct();
    };
    // With no panel to scale, the completion runs at once, so isScaling does not stay set.
    if (!content) {
        done();
        return;
    }
    Engine::Tween::Scale(content, 1.0f, DURATION).OnComplete(std::move(done));
}

void BasePopupController::ClosePopup(CallBack act) {
    if (content) Engine::Tween::Kill(content);
    ZoomOutContentRect(std::move(act));
    if (shadowImg) {
        Engine::Tween::Kill(shadowImg);
        Engine::Tween::Fade(shadowImg, 0.0f, DURATION);
    }
}

void BasePopupController::ZoomOutContentRect(CallBack act) {
    isScaling = true;
    Engine::Ref<BasePopupController> self(this);
    auto done = [self, act = std::move(act)] {
        // The object is hidden before act runs, and act still runs if the popup is gone by then.
        if (BasePopupController* popup = self.Get()) {
            popup->isScaling = false;
            popup->gameObject()->SetActive(false);
        }
        if (act) act();
    };
    if (!content) {
        done();
        return;
    }
    Engine::Tween::Scale(content, 0.0f, DURATION).OnComplete(std::move(done));
}

}  // namespace CoreUI
