/*
 * Wires the connect button once, readies it on each enable, and runs the shared Wi-Fi opener on a
 * press.
 */
#include "screens/widgets/NoInternetPopupController.h"

#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/ui/Button.h"

namespace CoreUI {

namespace {
// Created on first use, so the opener can be installed before a popup exists. One opener serves
// every popup.
std::function<void()>& WifiOpener() {
    static std::function<void()> opener;
    return opener;
}
}  // namespace

void NoInternetPopupController::SetWifiOpener(std::function<void()> opener) { WifiOpener() = std::move(opener); }

void NoInternetPopupController::Awake() {
    if (!connectBtn) return;
    Engine::Ref<NoInternetPopupController> self(this);
    connectBtn->onClick().AddListener([self] {
        if (NoInternetPopupController* popup = self.Get()) popup->OnClickConnect();
    });
}

void NoInternetPopupController::OnEnable() {
    // Shown again within the rest, the popup would otherwise start with its button off.
    if (connectBtn) connectBtn->SetInteractable(true);
    Show();
}

void NoInternetPopupController::OnClickConnect() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    if (connectBtn) connectBtn->SetInteractable(false);
    if (const std::function<void()>& opener = WifiOpener()) opener();
    Engine::Ref<Engine::Button> button(connectBtn);
    auto rested = [button] {
        if (Engine::Button* b = button.Get()) b->SetInteractable(true);
    };
    // The UIManager times the rest; without one the button comes back at once instead of staying
    // off.
    if (UIManager* ui = UIManager::Instance())
        ui->StartDelayAction(CONNECT_REST_SECONDS, rested);
    else
        rested();
}

}  // namespace CoreUI
