#pragma once
#include <functional>

#include "core/ui/BasePopupController.h"

namespace Engine {
class Button;
}

namespace CoreUI {

// "Quit the game?": what the back key asks on the home screen. Its yes button (or Enter) ends the
// program, its no button (or the back key again) goes back to the parlour.
class QuitQuestionController : public BasePopupController {
public:
    Engine::Button* yesBtn = nullptr;

    // Start-up installs what ending the program means (the application's quit).
    static void SetQuitter(std::function<void()> quitter);

    void Show() override;
    Engine::Button* confirmButton() const override { return yesBtn; }
    void OnClickYes();
};

}  // namespace CoreUI
