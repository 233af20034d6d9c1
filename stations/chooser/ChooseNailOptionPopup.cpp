/*
 * Runs the popup with the four decoration buttons. Awake records where each button sits and wires
 * its click; Show restores that layout, decides whether advertisements apply, marks the requested
 * option and starts a guide if the tutorial is at a matching step. Every click goes through Tap,
 * which either chooses at once or waits for a rewarded advertisement, and Choose closes the popup
 * and calls the sequencer. The isWatchAds value set by Show drives the banners, the locks in View
 * and the path taken in Tap, so the three agree.
 */
#include "stations/chooser/ChooseNailOptionPopup.h"

#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIGuideController.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "sdk/MediationManager.h"

namespace GamePlay {

namespace {
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

// Without a database no step matches, so no guide starts.
bool AtStep(DataCore::TutorialStep step) {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    return db && DataCore::Tutorial::IsAt(*db, step);
}

// The listener holds a Ref and looks the popup up at click time, so a click that outlives the
// popup does nothing.
void Bind(Engine::Button* button, Engine::Ref<ChooseNailOptionPopup> self, void (ChooseNailOptionPopup::*click)()) {
    if (!button) return;
    button->onClick().AddListener([self, click] {
        if (ChooseNailOptionPopup* popup = self.Get()) (popup->*click)();
    });
}

void SetBanner(Engine::UIImage* banner, const std::shared_ptr<Engine::Sprite>& plain,
               const std::shared_ptr<Engine::Sprite>& ads, bool isWatchAds) {
    if (banner) banner->SetSprite(isWatchAds ? ads : plain);
}
}  // namespace

void ChooseNailOptionPopup::Awake() {
    // The order of this array ties each button to its entry in homes; PutButtonsBack must list the
    // buttons in the same order.
    const std::array<Engine::Button*, 4> buttons{stencilsBtn, accessoriesBtn, marbleBtn, paintingBtn};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        Engine::Transform* t = buttons[i]->transform();
        homes[i] = {Engine::Ref<Engine::Transform>(t->parent()), t->GetSiblingIndex()};
    }
    Engine::Ref<ChooseNailOptionPopup> self(this);
    Bind(stencilsBtn, self, &ChooseNailOptionPopup::OnClickStencilsButton);
    Bind(accessoriesBtn, self, &ChooseNailOptionPopup::OnClickAccessoriesButton);
    Bind(marbleBtn, self, &ChooseNailOptionPopup::OnClickMarbleButton);
    Bind(paintingBtn, self, &ChooseNailOptionPopup::OnClickPaintingButton);
}

// Undoes the lifting of a guided button. Buttons that were missing in Awake, or whose parent is
// gone, are skipped.
void ChooseNailOptionPopup::PutButtonsBack() {
    const std::array<Engine::Button*, 4> buttons{stencilsBtn, accessoriesBtn, marbleBtn, paintingBtn};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Engine::Transform* home = homes[i].parent.Get();
        if (!buttons[i] || !home) continue;
        Engine::Transform* t = buttons[i]->transform();
        if (t->parent() != home) t->SetParent(home, true);
        // Set even when the parent has not changed, so the recorded order among siblings is
        // restored as well.
        t->SetSiblingIndex(homes[i].siblingIndex);
    }
}

void ChooseNailOptionPopup::Show() {
    // Runs before anything else because a guide from an earlier showing may have left its target
    // outside its recorded parent.
    PutButtonsBack();
    if (likeRect) likeRect->gameObject()->SetActive(false);
    waitingAd = false;

    const GameController* game = GameController::Instance();
    const bool isVip = game && game->customerData.so && game->customerData.so->isVip;
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // All three conditions must hold: a VIP, a missing database or an unfinished tutorial each
    // make every option free for this showing.
    isWatchAds = !isVip && db && DataCore::Tutorial::IsFinished(*db);
    SetBanner(accessoriesBanner, accessoriesNoAds, accessoriesAds, isWatchAds);
    SetBanner(marbleBanner, marbleNoAds, marbleAds, isWatchAds);
    SetBanner(paintingBanner, paintingNoAds, paintingAds, isWatchAds);

    // Hidden before the step checks below, because StartGuiding refuses to start while a guide is
    // still showing.
    if (guide) {
        guide->gameObject()->SetActive(false);
        guide->transform()->SetAsLastSibling();
    }
    gameObject()->SetActive(true);
    SetLikeIcon();

    if (AtStep(DataCore::TutorialStep::TutorialCustomer))
        StartGuidingAccessoriesBtn();
    else if (AtStep(DataCore::TutorialStep::Stencils))
        StartGuidingStencilBtn();
    else if (AtStep(DataCore::TutorialStep::Marble))
        StartGuidingMarbleBtn();
}

// Shows the mark on at most one button. A request id of zero or less, or a type without a case
// here, leaves it hidden as Show set it.
void ChooseNailOptionPopup::SetLikeIcon() {
    const GameController* game = GameController::Instance();
    if (!likeRect || !game || game->customerData.request.id <= 0) return;
    Engine::Button* target = nullptr;
    switch (game->customerData.request.type) {
        case CustomerRequestType::Stencil: target = stencilsBtn; break;
        case CustomerRequestType::Accessory: target = accessoriesBtn; break;
        case CustomerRequestType::Marble: target = marbleBtn; break;
        default: return;
    }
    if (!target) return;
    // The mark becomes a child of the button before it is positioned, since LIKE_POSITION is
    // relative to the parent.
    likeRect->SetParent(target->transform(), false);
    likeRect->SetAnchoredPosition(LIKE_POSITION);
    likeRect->gameObject()->SetActive(true);
}

// Reads the guide's own active switch, not that of its parents, so AfterTap can still find it
// showing once Choose has deactivated the popup.
bool ChooseNailOptionPopup::IsGuideShowing() const { return guide && guide->gameObject()->activeSelf(); }

void ChooseNailOptionPopup::StartGuiding(Engine::Button* target, Engine::Vec2 start, Engine::Vec2 end, float angle) {
    if (!guide || !target || IsGuideShowing()) return;
    guide->StartGuiding(target->gameObject(), start, end, angle, GUIDE_SECONDS, true);
}

void ChooseNailOptionPopup::StartGuidingAccessoriesBtn() { StartGuiding(accessoriesBtn, {-44, -92}, {59, -25}, 30); }
void ChooseNailOptionPopup::StartGuidingStencilBtn() { StartGuiding(stencilsBtn, {33, -124}, {-50, 3}, 135); }
void ChooseNailOptionPopup::StartGuidingMarbleBtn() { StartGuiding(marbleBtn, {13, -531}, {-51, -443}, 135); }

void ChooseNailOptionPopup::OnClickStencilsButton() {
    Tap(NailOption::Stencil, false, DataCore::TutorialStep::Stencils);
}
void ChooseNailOptionPopup::OnClickAccessoriesButton() {
    Tap(NailOption::Accessory, true, DataCore::TutorialStep::TutorialCustomer);
}
void ChooseNailOptionPopup::OnClickMarbleButton() { Tap(NailOption::Marble, true, DataCore::TutorialStep::Marble); }
// Painting advances no tutorial step.
void ChooseNailOptionPopup::OnClickPaintingButton() { Tap(NailOption::Painting, true, std::nullopt); }

CoreUI::ListView ChooseNailOptionPopup::View() const {
    CoreUI::ListView view;
    view.waiting = waitingAd;
    // A hidden popup reports no items but still tells whether an advertisement is awaited.
    if (!gameObject()->activeInHierarchy()) return view;
    const auto add = [&view](NailOption option, const Engine::Button* button, bool locked) {
        if (button && button->gameObject()->activeInHierarchy())
            view.items.push_back({static_cast<int>(option), locked, false, true, button});
    };
    // Stencil is never locked, matching the false that its click passes to Tap as mayNeedAd.
    add(NailOption::Stencil, stencilsBtn, false);
    add(NailOption::Accessory, accessoriesBtn, isWatchAds);
    add(NailOption::Marble, marbleBtn, isWatchAds);
    add(NailOption::Painting, paintingBtn, isWatchAds);
    return view;
}

void ChooseNailOptionPopup::Tap(NailOption option, bool mayNeedAd, std::optional<DataCore::TutorialStep> guided) {
    // One advertisement per tap: a second tap while it is on its way would ask for another.
    if (waitingAd) return;
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    // The free path: the choice is made within the tap itself, so AfterTap is told that something
    // was chosen.
    if (!mayNeedAd || !isWatchAds) {
        Choose(option);
        AfterTap(guided, true);
        return;
    }
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    if (mediation) {
        // Raised before the request, so that an answer arriving during the call can lower it
        // again; raised afterwards, it would stay set and block every later tap.
        waitingAd = true;
        Engine::Ref<ChooseNailOptionPopup> self(this);
        mediation->ShowRewarded([self, option](bool rewarded) {
            ChooseNailOptionPopup* popup = self.Get();
            if (!popup) return;
            popup->waitingAd = false;
            // A refused or failed advertisement leaves the popup open with nothing chosen.
            if (rewarded) popup->Choose(option);
        });
    }
    // Runs without waiting for the advertisement's answer, hence chosen is false. With no
    // mediation nothing is chosen and the popup stays open for another tap.
    AfterTap(guided, false);
}

void ChooseNailOptionPopup::Choose(NailOption option) {
    // The popup closes even when there is no sequencer to take the choice.
    gameObject()->SetActive(false);
    GamePlayController* sequencer = Sequencer();
    if (!sequencer) return;
    switch (option) {
        case NailOption::Stencil:
            // The stencil station is opened first and the interstitial requested after it; the
            // choice does not depend on how that advertisement ends.
            sequencer->OnChoosingStencils();
            if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
                mediation->ShowInterstitials(false, nullptr);
            break;
        case NailOption::Accessory: sequencer->OnChoosingAccessories(); break;
        case NailOption::Marble: sequencer->OnChoosingMarble(); break;
        case NailOption::Painting: sequencer->OnChoosingNailPainting(); break;
        case NailOption::None: break;
    }
}

void ChooseNailOptionPopup::AfterTap(std::optional<DataCore::TutorialStep> guided, bool chosen) {
    // Cancelling through the event lets the guide's listeners end it, and happens even when there
    // is no database to advance.
    if (IsGuideShowing()) guide->cancelEvent.Invoke();
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (!db) return;
    // The tutorial customer's step is passed by any choice, not only the guided one: the dark cover
    // does not stop the other buttons, and an index left at 1 would bring the tutorial customer
    // back at every launch.
    if (guided && DataCore::Tutorial::Advance(*db, *guided)) return;
    // Reached when the option's own step did not advance. A stencil tap during the tutorial
    // customer's step tries Stencils first and, if that is refused, passes TutorialCustomer here;
    // painting has no step and comes straight to this line.
    if (chosen) DataCore::Tutorial::Advance(*db, DataCore::TutorialStep::TutorialCustomer);
}

}  // namespace GamePlay
