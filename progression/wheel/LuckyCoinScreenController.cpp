/*
 * Presents a coin prize that has already been credited and runs the two ways out of it. Awake
 * wires the buttons, and Init resets the state and shows the amount. Both click handlers return
 * early while an advertisement is out or the screen is leaving, so one exit excludes the other. A
 * rewarded advertisement opens the wheel again, a refused one gives the buttons back, and a skip
 * leads to the furniture shop or home.
 */
#include "progression/wheel/LuckyCoinScreenController.h"

#include <string>

#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/MediationManager.h"

namespace CoreUI {
namespace {

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

}  // namespace

void LuckyCoinScreenController::Awake() {
    Engine::Ref<LuckyCoinScreenController> self(this);
    if (spinBtn)
        spinBtn->onClick().AddListener([self] {
            if (LuckyCoinScreenController* screen = self.Get()) screen->OnClickSpinButton();
        });
    if (skipBtn)
        skipBtn->onClick().AddListener([self] {
            if (LuckyCoinScreenController* screen = self.Get()) screen->OnClickSkipButton();
        });
}

// Shows the prize only: the wheel credited it when it landed, so showing the screen again pays
// nothing.
void LuckyCoinScreenController::Init(int value) {
    shownAmount = value;
    // Both flags must be down before the buttons come back: either one left true would make both
    // click handlers return at once.
    waitingAd = false;
    leaving = false;
    if (coinTxt) coinTxt->SetText("+" + std::to_string(value));
    SetButtonsInteractable(true);
    gameObject()->SetActive(true);
    PlaySound("Unlock");
}

void LuckyCoinScreenController::SetButtonsInteractable(bool value) {
    if (spinBtn) spinBtn->SetInteractable(value);
    if (skipBtn) skipBtn->SetInteractable(value);
}

void LuckyCoinScreenController::OnClickSpinButton() {
    if (waitingAd || leaving) return;
    PlaySound("UI");
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    // Without a mediation manager the tap ends here, before waitingAd is raised, so the buttons
    // stay live and the player can still skip.
    if (!mediation) return;
    // Both buttons wait for the answer: a skip now and a late answer would open a wheel over
    // whatever the skip led to.
    waitingAd = true;
    SetButtonsInteractable(false);
    Engine::Ref<LuckyCoinScreenController> self(this);
    mediation->ShowRewarded([self](bool rewarded) {
        LuckyCoinScreenController* screen = self.Get();
        if (!screen) return;
        screen->waitingAd = false;
        if (!rewarded) {
            screen->SetButtonsInteractable(true);
            return;
        }
        // The buttons stay disabled on this path; leaving also blocks both handlers until the next
        // Init clears it.
        screen->leaving = true;
        if (UIManager* ui = UIManager::Instance()) ui->SpawnLuckyWheelScreen();
    });
}

void LuckyCoinScreenController::OnClickSkipButton() {
    if (waitingAd || leaving) return;
    leaving = true;
    PlaySound("UI");
    SetButtonsInteractable(false);
    if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
        mediation->ShowInterstitials(false, nullptr);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const GameController* game = GameController::Instance();
    // The shop needs both the day's last customer and a bound slot; if either is missing, control
    // falls through to the home transition.
    if (game && game->isLastCustomerToday && SpawnBindings::IsBound(SpawnSlot::FurnitureShopScreen)) {
        ui->SpawnFurnitureShopScreen(true);
        return;
    }
    Engine::Ref<LuckyCoinScreenController> self(this);
    ui->StartTransition(HOME_TRANSITION_SECONDS, [self] {
        // A screen released during the transition opens nothing when the callback runs.
        if (!self.Get()) return;
        if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
    });
}

ScreenView LuckyCoinScreenController::View() const {
    ScreenView view;
    view.name = "LuckyCoinScreen";
    view.phase = leaving ? "leaving" : waitingAd ? "waiting for an advertisement" : "showing the prize";
    view.buttons = {ButtonView::Of("SpinButton", spinBtn), ButtonView::Of("SkipButton", skipBtn)};
    view.figures = {{"won", shownAmount}};
    return view;
}

}  // namespace CoreUI
