/*
 * Presents a form or drill as a prize, to be claimed for a rewarded advertisement, claimed free at
 * one tutorial step, or skipped. Init chooses the buttons and picture; both kinds of claim meet in
 * OnClickClaimButton, which unlocks and equips the tool. Claims and skips alike end in Leave,
 * which goes to the home screen under a transition. The flags waitingAd and leaving are checked by
 * the button handlers, so a tap during an advertisement or on the way out does nothing.
 */
#include "progression/tools/ToolUnlockScreenController.h"

#include <string>

#include "core/database/DataBaseManager.h"
#include "core/game/ImageLoading.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolInventory.h"
#include "sdk/MediationManager.h"

namespace CoreUI {
namespace {

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// The position needs a RectTransform and is left out for another kind of transform; the rotation,
// in degrees about z, is applied to either.
void Place(Engine::UIImage* image, Engine::Vec2 position, float rotation) {
    if (!image) return;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(image->transform())) rect->SetAnchoredPosition(position);
    image->transform()->SetLocalEulerAngles({0, 0, rotation});
}

}  // namespace

void ToolUnlockScreenController::Awake() {
    Engine::Ref<ToolUnlockScreenController> self(this);
    // Pairs a button with a member function, so the three buttons share one null check and one
    // check that the screen still exists.
    auto bind = [self](Engine::Button* button, void (ToolUnlockScreenController::*click)()) {
        if (!button) return;
        button->onClick().AddListener([self, click] {
            if (ToolUnlockScreenController* screen = self.Get()) (screen->*click)();
        });
    };
    bind(claimBtn, &ToolUnlockScreenController::OnClickClaimAdsButton);
    bind(freeBtn, &ToolUnlockScreenController::OnClickFreeButton);
    bind(skipBtn, &ToolUnlockScreenController::OnClickSkip);
}

void ToolUnlockScreenController::Init(const ToolItemData& _data) {
    myData = _data;
    // Both flags may be left over from an earlier prize on this screen; still set, they would make
    // the buttons, and the default case below, do nothing.
    waitingAd = false;
    leaving = false;
    // A picture still loading for the previous prize must not land in the icon of this one.
    StopTask(iconLoad);
    iconLoad = {};
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // Free only at this exact tutorial step, where the free button replaces both others and the
    // prize cannot be skipped. Without a database the ordinary claim and skip buttons are shown.
    const bool free = db && db->GetTutIndex() == FREE_CLAIM_TUTORIAL_INDEX;
    Engine::SetShown(freeBtn, free);
    Engine::SetShown(claimBtn, !free);
    Engine::SetShown(skipBtn, !free);
    // Asking for an advertisement and leaving both switch the buttons off, so a reused screen has
    // to switch them on again.
    SetButtonsInteractable(true);
    switch (myData.type) {
        case ToolItemType::Form: {
            Place(icon, {21, 21}, 115);
            if (banner && formBanner) banner->SetSprite(formBanner);
            // The screen shows at once; the picture joins it when it has been read, and a missing
            // picture leaves the player a screen with its buttons all the same.
            Engine::SetShown(icon, false);
            // Activated before the load starts, for the same reason as in ToolItem::Init: the load
            // is a task of this object.
            gameObject()->SetActive(true);
            PlaySound("Unlock");
            if (icon) {
                Engine::Ref<ToolUnlockScreenController> self(this);
                const ToolItemData asked = myData;
                // Form 4 is read from "FullForms/4.png", a larger set apart from the shop's
                // "SmallForms", and here the name carries its extension.
                iconLoad = StartTask(ImageLoading::StreamingAssetsCorou(
                    Engine::Ref<Engine::UIImage>(icon), "FullForms/" + std::to_string(myData.id) + ".png",
                    [self, asked] {
                        ToolUnlockScreenController* screen = self.Get();
                        // Kind and id are compared again, because the screen may have been given
                        // another prize while the picture was being read.
                        if (screen && screen->myData == asked) Engine::SetShown(screen->icon, true);
                    }));
            }
            break;
        }
        case ToolItemType::Drill:
            if (icon) icon->SetSprite(GetDrillIcon(myData.id));
            // Forms and drills share one icon object, so the zero rotation is needed to undo the
            // 115 degrees a form leaves behind.
            Place(icon, {0, 21}, 0);
            Engine::SetShown(icon, true);
            if (banner && drillBanner) banner->SetSprite(drillBanner);
            gameObject()->SetActive(true);
            PlaySound("Unlock");
            break;
        // Files, coins and None have no presentation here. They take the skip path without a tap,
        // interstitial included, so the player still reaches the home screen.
        default: OnClickSkipButton(); break;
    }
}

std::shared_ptr<Engine::Sprite> ToolUnlockScreenController::GetDrillIcon(int id) const {
    if (id >= 1 && id <= static_cast<int>(drillIcons.size())) return drillIcons[static_cast<std::size_t>(id - 1)];
    Engine::Log::Warning("____________Drill icon null!!!");
    return nullptr;
}

void ToolUnlockScreenController::SetButtonsInteractable(bool value) {
    for (Engine::Button* button : {claimBtn, skipBtn, freeBtn})
        if (button) button->SetInteractable(value);
}

void ToolUnlockScreenController::OnClickClaimAdsButton() {
    if (waitingAd || leaving) return;
    PlaySound("UI");
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    if (!mediation) return;
    // Set before the request, so an answer arriving within the call would clear it and not be
    // overwritten afterwards.
    waitingAd = true;
    SetButtonsInteractable(false);
    Engine::Ref<ToolUnlockScreenController> self(this);
    mediation->ShowRewarded([self](bool rewarded) {
        ToolUnlockScreenController* screen = self.Get();
        if (!screen) return;
        // Cleared for either answer. A reward goes on to the claim, which keeps the buttons off
        // through Leave; a refusal gives them back, so the player can try again or skip.
        screen->waitingAd = false;
        if (rewarded)
            screen->OnClickClaimButton();
        else
            screen->SetButtonsInteractable(true);
    });
}

void ToolUnlockScreenController::OnClickFreeButton() {
    if (waitingAd || leaving) return;
    PlaySound("UI");
    // The tutorial moves on before the claim, from this step only, so the free offer is not
    // repeated for the next prize.
    if (DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance())
        db->AdvanceTutIndexFrom(FREE_CLAIM_TUTORIAL_INDEX);
    OnClickClaimButton();
}

// The tap's own path, with the sound and the advertisement check; Init calls OnClickSkipButton
// directly and so goes without both.
void ToolUnlockScreenController::OnClickSkip() {
    if (waitingAd || leaving) return;
    PlaySound("UI");
    OnClickSkipButton();
}

// Reached after a watched advertisement and from the free button. The id that was equipped before
// is ignored, as this screen has no rows to redraw.
void ToolUnlockScreenController::OnClickClaimButton() {
    if (leaving) return;
    if (DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance())
        if (myData.type == ToolItemType::Form || myData.type == ToolItemType::Drill)
            ToolInventory(*db).UnlockAndEquip(myData.type, myData.id);
    Leave(false);
}

void ToolUnlockScreenController::OnClickSkipButton() {
    if (leaving) return;
    Leave(true);
}

// The prize's screen always ends on the home screen, after the day's last customer too: that day
// goes without the new-day furniture shop, and nothing stored is lost by it.
void ToolUnlockScreenController::Leave(bool withInterstitial) {
    // Set before the transition starts, so the handlers turn away further taps and Leave runs once
    // per prize.
    leaving = true;
    SetButtonsInteractable(false);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    Engine::Ref<ToolUnlockScreenController> self(this);
    ui->StartTransition(LEAVE_TRANSITION_SECONDS, [self, withInterstitial] {
        // Another screen may have taken this one's place under the cover.
        if (!self.Get()) return;
        // Requested when the transition calls back, not at the tap, and after a skip only: a claim
        // has either had its advertisement or was free. The home screen is spawned right after the
        // request, without waiting for the interstitial to end.
        if (withInterstitial)
            if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
                mediation->ShowInterstitials(false, nullptr);
        if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
    });
}

ScreenView ToolUnlockScreenController::View() const {
    ScreenView view;
    view.name = "ToolUnlockScreen";
    // Leaving is tested first, so a prize on its way out is reported as such whatever the
    // advertisement flag says.
    view.phase = leaving ? "leaving" : waitingAd ? "waiting for an advertisement" : "showing the prize";
    view.buttons = {ButtonView::Of("FreeButton", freeBtn), ButtonView::Of("ClaimButton", claimBtn),
                    ButtonView::Of("SkipButton", skipBtn)};
    // The type is the enum's number, so drill 5 is reported as type 2 and id 5.
    view.figures = {{"type", static_cast<int>(myData.type)}, {"id", myData.id}};
    return view;
}

}  // namespace CoreUI
