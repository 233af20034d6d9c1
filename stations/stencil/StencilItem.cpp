/*
 * Handles one stencil in the list: its icon, its advertisement lock and the tap that chooses it.
 * SetData gives it an id and decides the lock. A tap then either chooses at once or first asks for
 * a rewarded advertisement, and both ways end in Choose, which tells the sequencer and brings up
 * the popup's Done button.
 */
#include "stations/stencil/StencilItem.h"

#include <string>

#include "core/data/CustomerDataSO.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "sdk/MediationManager.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "stations/stencil/StencilController.h"

namespace GamePlay {

namespace {
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

bool IsVipCustomer() {
    const GameController* game = GameController::Instance();
    return game && game->customerData.so && game->customerData.so->isVip;
}
}  // namespace

void StencilItem::Awake() {
    Engine::Ref<StencilItem> self(this);
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (StencilItem* item = self.Get()) item->OnClickMyButton();
        });
}

// The marker object is the lock itself: there is no separate flag, and an item without a marker
// counts as open.
bool StencilItem::locked() const {
    const Engine::GameObject* marker = adsGO.Get();
    return marker && marker->activeSelf();
}

void StencilItem::SetData(int id) {
    myId = id;
    // A reused item must not stay deaf to taps because of a request made under its old id.
    waitingForAd = false;
    // The icon shows once its picture is there, never as an empty white square.
    Engine::Ref<Engine::UIImage> picture = myIcon;
    if (GameController* game = GameController::Instance())
        game->LoadImageStreamingAssets(myIcon.Get(), "Stencils/" + std::to_string(id) + "/Icon.png", [picture] {
            if (Engine::UIImage* image = picture.Get()) image->gameObject()->SetActive(true);
        });
    if (Engine::GameObject* marker = adsGO.Get())
        marker->SetActive(!IsVipCustomer() && StencilController::IsSpecialStencil(id));
    gameObject()->SetActive(true);
}

void StencilItem::OnClickMyButton() {
    const GamePlayController* sequencer = Sequencer();
    // A tap is ignored while an advertisement is pending, and also when this stencil already lies
    // on the nails, so its sheet does not slide in again.
    if (waitingForAd || (sequencer && sequencer->stencilData.id == myId)) return;
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    if (!locked()) {
        Choose();
        return;
    }
    // Without the advertisement service the locked stencil stays locked.
    if (!mediation) return;
    // Set before the call, so that an answer given straight away clears the flag rather than being
    // overwritten by it.
    waitingForAd = true;
    Engine::Ref<StencilItem> self(this);
    // The item may be given another id while the advertisement runs. If it was asked for 4 and the
    // item now holds 6, the answer is dropped.
    const int askedFor = myId;
    mediation->ShowRewarded([self, askedFor](bool earned) {
        StencilItem* item = self.Get();
        if (!item || item->myId != askedFor) return;
        item->waitingForAd = false;
        // A refused or failed advertisement leaves the stencil unchosen.
        if (!earned) return;
        // Taking the marker away unlocks the item until the next SetData decides again.
        if (Engine::GameObject* marker = item->adsGO.Get()) marker->SetActive(false);
        item->Choose();
    });
}

void StencilItem::Choose() {
    if (GamePlayController* sequencer = Sequencer()) sequencer->OnChoosingStencilItem(myId);
    if (ChooseStencilsPopup* list = popup.Get()) list->ShowDoneButton();
}

}  // namespace GamePlay
