#pragma once
#include "core/ui/BasePopupController.h"
#include "core/ui/ScreenView.h"

namespace Engine {
class Button;
}

namespace CoreUI {

class SwitchUIButtonController;

// The settings popup of the home screen: the sound and music switches, stored at once, and the back
// button that closes it.
class SettingsPopupController : public BasePopupController {
public:
    SwitchUIButtonController* soundSwitch = nullptr;
    SwitchUIButtonController* musicSwitch = nullptr;
    Engine::Button* backBtn = nullptr;

    void Show() override;
    Engine::Button* backButton() const override { return backBtn; }
    // The Back button and the figures "sound" and "music" (1 when on).
    ScreenView View() const;
};

}  // namespace CoreUI
