/*
 * Runs the praise banner from its entrance to the change of screen. Show puts everything back to
 * its starting state, then fades, scales and raises the pieces together, and the end of the rise
 * unlocks the button. A tap locks it again and starts a transition, whose callback puts the
 * gameplay away and spawns the next screen. The leaving flag set by that tap holds until the next
 * Show.
 */
#include "screens/handresult/HandResultUIController.h"

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/widgets/AutoZoomUI.h"
#include "sdk/MediationManager.h"

namespace CoreUI {

void HandResultUIController::Awake() {
    if (!myBtn) return;
    // The listener holds a Ref rather than a bare pointer, so a click that comes after this
    // controller is gone does nothing.
    Engine::Ref<HandResultUIController> self(this);
    myBtn->onClick().AddListener([self] {
        if (HandResultUIController* ui = self.Get()) ui->OnClickMyButton();
    });
}

void HandResultUIController::SetPulse(bool on) {
    if (!amazing) return;
    if (AutoZoomUI* pulse = amazing->gameObject()->GetComponent<AutoZoomUI>()) pulse->SetEnabled(on);
}

void HandResultUIController::Show() {
    isLeaving = false;
    gameObject()->SetActive(true);
    // Tweens are stopped by target: the fade runs on the image and the scale on its rect
    // transform, so each needs its own Kill.
    if (amazing) {
        Engine::Tween::Kill(amazing);
        Engine::Tween::Kill(amazing->rectTransform());
    }
    if (banner) Engine::Tween::Kill(banner);
    if (myBtn) myBtn->SetInteractable(false);

    // The pulse stays off until the banner arrives, so it does not run during the scale tween.
    SetPulse(false);
    if (amazing) {
        // With no praise pictures listed, the image keeps the sprite it has.
        if (!congrats.empty())
            amazing->SetSprite(
                Engine::SpriteStore::Load(congrats[Engine::Random::Range(0, static_cast<int>(congrats.size()))]));
        // Must follow SetSprite, since the size is taken from the picture now set.
        amazing->SetNativeSize();
        amazing->SetColor(Engine::Color{1, 1, 1, 0});
        amazing->rectTransform()->SetLocalScale({0, 0, 0});
    }
    if (banner) {
        const UIManager* ui = UIManager::Instance();
        // As wide as the interface, or 1080 units when there is no UIManager to ask.
        banner->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, BANNER_HEIGHT});
        // From y -115 to 390 the banner climbs 505 units in half a second.
        banner->SetAnchoredPosition(BANNER_START);
        banner->gameObject()->SetActive(true);
    }

    if (amazing) {
        Engine::Tween::Fade(amazing, 1.0f, SHOW_SECONDS);
        Engine::Tween::Scale(amazing->rectTransform(), Engine::Vec3{1, 1, 1}, SHOW_SECONDS);
    }
    Engine::Ref<HandResultUIController> self(this);
    // Fade, scale and rise share one duration, so the pulse starts as the praise word reaches full
    // size.
    auto arrived = [self] {
        HandResultUIController* ui = self.Get();
        if (!ui) return;
        if (ui->myBtn) ui->myBtn->SetInteractable(true);
        ui->SetPulse(true);
    };
    // Without a banner there is no rise to wait for, so the button is unlocked at once instead of
    // staying dead.
    if (banner)
        Engine::Tween::AnchorPos(banner, BANNER_END, SHOW_SECONDS).OnComplete(arrived);
    else
        arrived();
}

void HandResultUIController::Hide() {
    // Stopped before the objects are hidden, so an entrance cut short does not go on moving them.
    if (amazing) {
        Engine::Tween::Kill(amazing);
        Engine::Tween::Kill(amazing->rectTransform());
    }
    if (banner) {
        Engine::Tween::Kill(banner);
        banner->gameObject()->SetActive(false);
    }
    if (myBtn) myBtn->SetInteractable(false);
    gameObject()->SetActive(false);
}

void HandResultUIController::OnClickMyButton() {
    // A second tap before the cover is up would open the grading screen twice, and pay twice.
    if (isLeaving) return;
    isLeaving = true;
    if (myBtn) myBtn->SetInteractable(false);
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The callback runs later and captures nothing: it looks up each manager afresh and skips the
    // ones no longer there.
    ui->StartTransition(TRANSITION_SECONDS, [] {
        GameController* game = GameController::Instance();
        if (GamePlay::GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr) {
            // Hidden under the grading screen until it is released with it: the finished hand's
            // pictures go now (the photograph itself is kept for the grading screen).
            sequencer->gameObject()->SetActive(false);
            // Done before the next screen is spawned, so the old pictures are let go before new
            // ones are needed.
            GamePlay::GamePlayController::ReleasePictures(*sequencer->gameObject());
            GameController::ReleaseMemory();
        }
        // A build without the grading screen still goes round the day: the parlour comes back.
        if (UIManager* manager = UIManager::Instance()) {
            if (SpawnBindings::IsBound(SpawnSlot::GradingScreenUI))
                manager->SpawnGradingScreenUI();
            else
                manager->SpawnHomeScreenUI();
        }
        // Asked for last, once the next screen has been spawned; with no mediation the game simply
        // goes on.
        if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
            mediation->ShowInterstitials(false, nullptr);
    });
}

}  // namespace CoreUI
