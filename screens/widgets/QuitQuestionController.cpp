/*
 * Asks before quitting and, on yes, plays a sound and runs the one quit action that all instances
 * share.
 */
#include "screens/widgets/QuitQuestionController.h"

#include "core/sound/SoundManager.h"
#include "engine/ui/Button.h"

namespace CoreUI {

namespace {
// Created on first use, so SetQuitter works however early it is called.
std::function<void()>& Quitter() {
    static std::function<void()> quitter;
    return quitter;
}
}  // namespace

void QuitQuestionController::SetQuitter(std::function<void()> quitter) { Quitter() = std::move(quitter); }

void QuitQuestionController::Show() {
    InitUI({});
    ZoomInContentRect({});
    if (!yesBtn) return;
    // Show can run many times on one popup; clearing first keeps a single press from quitting
    // twice.
    yesBtn->onClick().RemoveAllListeners();
    Engine::Ref<QuitQuestionController> self(this);
    yesBtn->onClick().AddListener([self] {
        // A press while the popup is still scaling is ignored.
        if (QuitQuestionController* popup = self.Get(); popup && !popup->isScaling) popup->OnClickYes();
    });
}

void QuitQuestionController::OnClickYes() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    if (const std::function<void()>& quit = Quitter()) quit();
}

}  // namespace CoreUI
