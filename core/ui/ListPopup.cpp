/*
 * Runs a list popup from waking to Done. Awake binds the Done button, may wrap the list's choose
 * callback, and spawns the items, so both definitions must be set before it runs. Show resets the
 * panel and the scroll, fills the list and slides the panel in. A tap travels from the item
 * through ItemList to choose, and Done hides the popup before handing over to popup.done.
 */
#include "core/ui/ListPopup.h"

#include "core/sound/SoundManager.h"
#include "core/ui/ListItem.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace CoreUI {

void ListPopup::Awake() {
    Engine::Ref<ListPopup> self(this);
    if (Engine::Button* done = doneBtn.Get())
        done->onClick().AddListener([self] {
            if (ListPopup* owner = self.Get()) owner->OnClickDoneButton();
        });
    if (popup.doneAfterChoose) {
        // Done follows the first tap on an item, whatever that tap does.
        auto choose = std::move(list.def.choose);
        // ItemList::Tap calls this for an open item, or once a rewarded advertisement was earned,
        // so tapping a locked item does not bring up Done by itself.
        list.def.choose = [self, choose](ListItem& item) {
            if (choose) choose(item);
            if (ListPopup* owner = self.Get()) owner->ShowDoneButton();
        };
    }
    const Engine::ScrollRect* view = scroll.Get();
    list.Spawn(*this, view ? view->content() : nullptr);
}

void ListPopup::Show() {
    Engine::RectTransform* panel = layoutRect.Get();
    if (panel) {
        // A slide still running from an earlier Show would keep moving the panel away from the
        // start position set below.
        Engine::Tween::Kill(panel);
        const UIManager* ui = UIManager::Instance();
        panel->SetSizeDelta({ui ? ui->UI_Width : 1080.0f, popup.panelHeight});
        panel->SetAnchoredPosition(popup.panelHidden);
    }
    if (Engine::ScrollRect* view = scroll.Get()) {
        // Leftover scroll speed would carry the list off its first item again.
        view->StopMovement();
        view->SetHorizontalNormalizedPosition(0);
    }
    // Shown before the items: their icons load in tasks, which need an active popup.
    gameObject()->SetActive(true);
    list.Fill();
    if (popup.doneAtShow)
        ShowDoneButton();
    else
        HideDoneButton();
    if (panel) Engine::Tween::AnchorPos(panel, {0, 0}, popup.slideSeconds);
    if (popup.shown) popup.shown();
    // The hook may have reset what is chosen (a new ring tries nothing yet).
    list.MarkChosen();
}

void ListPopup::ShowDoneButton() { Engine::SetShown(doneBtn.Get(), true); }

void ListPopup::HideDoneButton() { Engine::SetShown(doneBtn.Get(), false); }

void ListPopup::OnClickDoneButton() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    gameObject()->SetActive(false);
    // Runs last, so a hook that shows this popup again is not undone by the hiding above.
    if (popup.done) popup.done();
}

ListView ListPopup::View() const {
    ListView view;
    view.scroll = scroll.Get();
    if (!gameObject()->activeInHierarchy()) return view;
    view.items = list.View();
    // Walks the items themselves, because ListItemView carries no waiting flag.
    for (const auto& item : list.items)
        if (const ListItem* shown = item.Get(); shown && shown->waitingForAdvertisement()) view.waiting = true;
    const auto shownButton = [](const Engine::Button* button) {
        return button && button->gameObject()->activeInHierarchy() ? button : nullptr;
    };
    view.done = shownButton(doneBtn.Get());
    view.close = shownButton(closeBtn.Get());
    return view;
}

}  // namespace CoreUI
