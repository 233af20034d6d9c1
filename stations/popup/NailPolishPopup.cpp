/*
 * Runs a chooser in two steps, shapes first and then powders on a normal and a glow tab. The
 * constructor describes both lists, Awake spawns their items and wires the buttons, and
 * ShowNailShape and ShowPowderColor each set up a page, fill its list and slide the panel in. The
 * flag isGlow picks the powder tab, so it has to be set before the tabs are drawn and the items
 * filled. Choices go to NailPolishSequencer, which is also asked what is chosen now, while locks
 * depend on the VIP flag, the game day and rewarded advertisements.
 */
#include "stations/popup/NailPolishPopup.h"

#include <algorithm>
#include <string>

#include "core/data/Config.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/MediationManager.h"
#include "core/ui/ListItem.h"
#include "shared/util/Swallow.h"
#include "stations/popup/NailShapeUIItem.h"
#include "stations/popup/PowderColorUIItem.h"

namespace GamePlay {

namespace {
const Engine::Color LOCKED_TINT{190 / 255.0f, 190 / 255.0f, 190 / 255.0f, 1};

void ShowList(Engine::ScrollRect* list, bool shown) {
    if (list) list->gameObject()->SetActive(shown);
}

void ScrollToStart(Engine::ScrollRect* list) {
    if (!list) return;
    // Movement left over from a swipe is stopped first, or it could carry the list away from its
    // start again.
    list->StopMovement();
    list->SetHorizontalNormalizedPosition(0);
}
}  // namespace

bool NailPolishPopup::IsVipCustomer() {
    const GameController* game = GameController::Instance();
    // A missing game controller or customer asset counts as an ordinary customer, so the locks
    // apply.
    return game && game->customerData.so && game->customerData.so->isVip;
}

int NailPolishPopup::GameDay() {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    return db ? db->GetGameDay() : 0;
}

void NailPolishPopup::PlayUISound() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
}

void NailPolishPopup::StyleItem(Engine::UIImage* icon, Engine::UIImage* bg, Engine::GameObject* marker,
                                Engine::Text* text, bool locked, int dayUnlock) {
    const Engine::Color tint = locked ? LOCKED_TINT : Engine::Color::White();
    if (icon) icon->SetColor(tint);
    if (bg) bg->SetColor(tint);
    // The day is read only for a locked item, which is why callers that open one pass 0. The old
    // text is not cleared; the marker is hidden instead.
    if (text && locked) text->SetText("Unlock On\nDay " + std::to_string(dayUnlock));
    Engine::SetShown(marker, locked);
}

void NailPolishPopup::Awake() {
    // The button listeners hold a Ref instead of a bare pointer, so a click that arrives after the
    // popup is gone does nothing.
    Engine::Ref<NailPolishPopup> self = this;
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (NailPolishPopup* popup = self.Get()) {
                PlayUISound();
                popup->OnClickDoneButton();
            }
        });
    if (Engine::Button* normal = normalBtn.Get())
        normal->onClick().AddListener([self] {
            if (NailPolishPopup* popup = self.Get()) popup->OnClickNormalButton();
        });
    if (Engine::Button* glow = glowBtn.Get())
        glow->onClick().AddListener([self] {
            if (NailPolishPopup* popup = self.Get()) popup->OnClickGlowButton();
        });
    const Engine::ScrollRect* shapes = nailShapeScroll.Get();
    const Engine::ScrollRect* powders = powderColorScroll.Get();
    // Spawning relies on the definitions set in the constructor. Without a scroll list the items
    // get a null parent.
    shapeItems.Spawn(*this, shapes ? shapes->content() : nullptr);
    powderItems.Spawn(*this, powders ? powders->content() : nullptr);
    // Items need their popup before they can be tapped: a shape without it cannot move on to the
    // colour page, and a powder cannot record its unlock.
    for (auto& item : shapeItems.items)
        if (auto* shape = dynamic_cast<NailShapeUIItem*>(item.Get())) shape->popup = this;
    for (auto& item : powderItems.items)
        if (auto* powder = dynamic_cast<PowderColorUIItem*>(item.Get())) powder->popup = this;
}

// Describes the two lists without spawning anything; Awake does that, when it reads the scroll
// references.
NailPolishPopup::NailPolishPopup() {
    shapeItems.def.itemTemplate = "UI/NailPolishPopup/ShapeItem";
    shapeItems.def.count = CONFIG::AMOUNT_NAIL;
    // The list deals in plain ListItem objects, so each callback casts to the class it needs and
    // skips an item of another class.
    shapeItems.def.fill = [](CoreUI::ListItem& item) {
        if (auto* shape = dynamic_cast<NailShapeUIItem*>(&item)) shape->SetData(item.myId);
    };
    // The mark follows the sequencer's data instead of a copy kept here, so the two cannot drift
    // apart. Without a sequencer nothing counts as chosen.
    shapeItems.def.chosen = [](const CoreUI::ListItem& item) {
        const NailPolishSequencer* sequencer = NailPolishSequencer::Current();
        const auto& chosen = sequencer ? sequencer->currentNailData().nailSO : nullptr;
        return chosen && chosen->id == item.myId;
    };
    shapeItems.def.choose = [](CoreUI::ListItem& item) {
        if (auto* shape = dynamic_cast<NailShapeUIItem*>(&item)) shape->OnClickHandle();
    };
    shapeItems.def.unlock = [](CoreUI::ListItem& item) {
        if (auto* shape = dynamic_cast<NailShapeUIItem*>(&item)) shape->Unlock();
    };
    shapeItems.def.showRewarded = ShowRewarded;

    powderItems.def.itemTemplate = "UI/NailPolishPopup/PowderItem";
    // One slot per powder of the longer tab; the other tab hides the slots it does not use.
    powderItems.def.count = std::max(CONFIG::AMOUNT_NORMAL_POWDER_COLOR, CONFIG::AMOUNT_GLOW_POWDER_COLOR);
    // The limit is read on each call because isGlow changes after construction. If the tabs held
    // 20 and 12 powders, slot 13 would exist but stay hidden on the shorter one. Capturing this is
    // sound because the popup owns the list that holds the callback.
    powderItems.def.shows = [this](int id) {
        return id <= (isGlow ? CONFIG::AMOUNT_GLOW_POWDER_COLOR : CONFIG::AMOUNT_NORMAL_POWDER_COLOR);
    };
    powderItems.def.fill = [this](CoreUI::ListItem& item) {
        if (auto* powder = dynamic_cast<PowderColorUIItem*>(&item)) powder->SetData(item.myId, isGlow);
    };
    powderItems.def.chosen = [](const CoreUI::ListItem& item) {
        const NailPolishSequencer* sequencer = NailPolishSequencer::Current();
        const auto& chosen = sequencer ? sequencer->currentNailData().colorSO : nullptr;
        const auto powder = CoreUI::ColorListItem::DataOf(item);
        // Both tabs number their slots over the same range, so the id alone is not enough: normal
        // powder 3 and glow powder 3 must not both be marked.
        return chosen && powder && chosen->isGlowColor == powder->isGlowColor && chosen->id == powder->id;
    };
    powderItems.def.choose = [](CoreUI::ListItem& item) {
        if (auto* powder = dynamic_cast<PowderColorUIItem*>(&item)) powder->OnClickHandle();
    };
    powderItems.def.unlock = [](CoreUI::ListItem& item) {
        if (auto* powder = dynamic_cast<PowderColorUIItem*>(&item)) powder->Unlock();
    };
    powderItems.def.showRewarded = ShowRewarded;
}

void NailPolishPopup::ShowRewarded(std::function<void(bool)> answer) {
    // Without the advertisement service what is locked stays locked.
    if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
        mediation->ShowRewarded(std::move(answer));
    else
        answer(false);
}

void NailPolishPopup::SlidePanelIn(float fromY, float delay) {
    Engine::RectTransform* panel = layoutRect.Get();
    if (!panel) return;
    // An earlier slide is ended before the panel is placed, or it would go on moving the panel
    // against the new one.
    Engine::Tween::Kill(panel);
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // The panel takes the width the UI manager reports, or 1080 when there is no manager.
    panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, PANEL_HEIGHT});
    panel->SetAnchoredPosition({0, fromY});
    // The shape page starts at -570, waits 1 second and comes to rest at 0 after 1.5 seconds in
    // all; the colour page starts at -706 with no delay and takes 0.5.
    auto slide = Engine::Tween::AnchorPos(panel, {0, 0}, SLIDE_SECONDS);
    if (delay > 0) slide.SetDelay(delay);
}

void NailPolishPopup::ShowNailShape() {
    // Shown first: the items load in tasks of their own, which need an active popup.
    gameObject()->SetActive(true);
    ShowList(nailShapeScroll.Get(), true);
    ShowList(powderColorScroll.Get(), false);
    HideDoneButton();
    shapeItems.Fill();
    ScrollToStart(nailShapeScroll.Get());
    if (Engine::Button* normal = normalBtn.Get()) normal->gameObject()->SetActive(false);
    if (Engine::Button* glow = glowBtn.Get()) glow->gameObject()->SetActive(false);
    SlidePanelIn(SHAPE_PAGE_Y, SHAPE_PAGE_DELAY);
}

void NailPolishPopup::ShowPowderColor() {
    gameObject()->SetActive(true);
    // Powders opened by an advertisement count only until the colour page is shown anew. The list
    // has to be empty before the items are filled, since they consult it for their locks.
    watchedAdsIDs.clear();
    isGlow = false;
    SetTabs();
    // The marker also serves as the state of the glow gate: OnClickGlowButton asks for an
    // advertisement while it is active, and SwitchToGlow hides it, so the tab then opens freely
    // until this page is shown again.
    Engine::SetShown(adsGO.Get(), !IsVipCustomer());
    ShowList(powderColorScroll.Get(), true);
    ShowList(nailShapeScroll.Get(), false);
    HideDoneButton();
    SetPowderItemsData();
    if (Engine::Button* normal = normalBtn.Get()) normal->gameObject()->SetActive(true);
    if (Engine::Button* glow = glowBtn.Get()) glow->gameObject()->SetActive(true);
    SlidePanelIn(COLOR_PAGE_Y, 0);
}

void NailPolishPopup::SetPowderItemsData() {
    // A failure while filling stops the loop; the items already filled stay.
    Swallow::Run("NailPolishPopup.SetPowderItemsData", [&] { powderItems.Fill(); });
    ScrollToStart(powderColorScroll.Get());
}

void NailPolishPopup::SetTabs() {
    if (Engine::Button* normal = normalBtn.Get())
        if (auto* image = normal->GetComponent<Engine::UIImage>())
            image->SetSprite(isGlow ? inactiveNormal : activeNormal);
    if (Engine::Button* glow = glowBtn.Get())
        if (auto* image = glow->GetComponent<Engine::UIImage>()) image->SetSprite(isGlow ? activeGlow : inactiveGlow);
}

void NailPolishPopup::ShowDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(true);
}

void NailPolishPopup::HideDoneButton() {
    if (Engine::Button* done = doneBtn.Get()) done->gameObject()->SetActive(false);
}

void NailPolishPopup::OnClickDoneButton() {
    gameObject()->SetActive(false);
    if (NailPolishSequencer* sequencer = NailPolishSequencer::Current()) sequencer->ConfirmNailPolishColor();
}

void NailPolishPopup::OnClickNormalButton() {
    PlayUISound();
    // A tap on the tab already open ends here, so its powders are not reloaded and the list keeps
    // its scroll position.
    if (!isGlow) return;
    isGlow = false;
    SetTabs();
    SetPowderItemsData();
}

void NailPolishPopup::SwitchToGlow() {
    Engine::SetShown(adsGO.Get(), false);
    isGlow = true;
    SetTabs();
    SetPowderItemsData();
}

void NailPolishPopup::OnClickGlowButton() {
    PlayUISound();
    if (isGlow) return;
    const Engine::GameObject* marker = adsGO.Get();
    // A missing marker counts as an open gate, the same as a hidden one.
    if (IsVipCustomer() || !marker || !marker->activeSelf()) {
        SwitchToGlow();
        return;
    }
    // One advertisement at a time: a second tap while the first is on its way asks for nothing.
    if (waitingForAd) return;
    // Set before the request because the answer can come within the same call: without the
    // advertisement service ShowRewarded runs the callback at once, and a flag raised afterwards
    // would stay up and block later taps.
    waitingForAd = true;
    Engine::Ref<NailPolishPopup> self = this;
    ShowRewarded([self](bool earned) {
        NailPolishPopup* popup = self.Get();
        if (!popup) return;
        popup->waitingForAd = false;
        // The tab is tested again because it may have changed while the advertisement ran;
        // switching twice would refill the list and scroll it back. The waiting flag is cleared
        // whether or not the reward was earned.
        if (earned && !popup->isGlow) popup->SwitchToGlow();
    });
}

void NailPolishPopup::AddWatchedAdsID(int id) {
    // Each id is kept once. Ids carry no tab, which is enough because only normal powders look
    // themselves up here.
    if (!CheckWatchedAdsID(id)) watchedAdsIDs.push_back(id);
}

bool NailPolishPopup::CheckWatchedAdsID(int id) const {
    return std::find(watchedAdsIDs.begin(), watchedAdsIDs.end(), id) != watchedAdsIDs.end();
}

CoreUI::ListView NailPolishPopup::View() const {
    CoreUI::ListView view;
    // A hidden popup gives an empty view, with no list, items or Done button.
    if (!gameObject()->activeInHierarchy()) return view;
    const Engine::ScrollRect* shapes = nailShapeScroll.Get();
    // The shape list's own active state decides the page; otherwise the powder list is reported,
    // with isGlow choosing between its two tabs. If that list is hidden too, the view still names
    // it but carries no items.
    const bool onShapes = shapes && shapes->gameObject()->activeInHierarchy();
    view.scroll = onShapes ? shapes : powderColorScroll.Get();
    if (view.scroll && view.scroll->gameObject()->activeInHierarchy())
        view.items = onShapes ? shapeItems.View() : powderItems.View();
    const Engine::Button* done = doneBtn.Get();
    view.done = done && done->gameObject()->activeInHierarchy() ? done : nullptr;
    view.tab = onShapes ? SHAPE_TAB : isGlow ? GLOW_TAB : NORMAL_TAB;
    return view;
}

}  // namespace GamePlay
