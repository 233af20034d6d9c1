#include "core/ui/ListItem.h"

#include "core/game/GameController.h"
#include "core/game/ImageLoading.h"
#include "core/ui/ItemList.h"
#include "engine/object/GameObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

void ListItem::Awake() {
    Engine::Ref<ListItem> self(this);
    if (Engine::Button* button = myBtn.Get())
        button->onClick().AddListener([self] {
            if (ListItem* item = self.Get()) item->OnClickMyButton();
        });
}

bool ListItem::locked() const {
    const Engine::GameObject* marker = adsGO.Get();
    return marker && marker->activeSelf();
}

void ListItem::SetLocked(bool value) { Engine::SetShown(adsGO.Get(), value); }

bool ListItem::marked() const {
    const Engine::GameObject* mark = chosenMark.Get();
    return mark && mark->activeSelf();
}

void ListItem::SetMarked(bool value) { Engine::SetShown(chosenMark.Get(), value); }

void ListItem::ShowIcon() {
    Engine::SetShown(icon.Get(), true);
    Engine::SetShown(loading.Get(), false);
}

void ListItem::LoadIconStreaming(const std::string& path) {
    GameController* game = GameController::Instance();
    if (!game || !icon) return;
    // The loader's task runs on the game controller, so a slot hidden mid-load still gets its icon.
    game->StartTask(StreamIcon(Engine::Ref<ListItem>(this), path, fillCount, ++iconAsked));
}

Engine::Task ListItem::StreamIcon(Engine::Ref<ListItem> self, std::string path, int loadFor, int asked) {
    std::shared_ptr<Engine::Sprite> sprite = co_await ImageLoading::StreamingSpriteCorou(std::move(path));
    ListItem* item = self.Get();
    // A slot filled again, or asked for another icon since, keeps what it shows now: an icon that
    // arrives late is dropped before it touches the picture.
    if (!sprite || !item || item->fillCount != loadFor || item->iconAsked != asked) co_return;
    Engine::UIImage* picture = item->icon.Get();
    if (!picture) co_return;
    picture->SetSprite(std::move(sprite));
    item->ShowIcon();
}

void ListItem::LoadIconResource(const std::string& path) {
    GameController* game = GameController::Instance();
    Engine::UIImage* picture = icon.Get();
    if (!game || !picture) return;
    Engine::Ref<ListItem> self(this);
    const int loadFor = fillCount;
    game->LoadImageResources(picture, path, [self, loadFor] {
        if (ListItem* item = self.Get(); item && item->fillCount == loadFor) item->ShowIcon();
    });
}

void ListItem::OnClickMyButton() {
    // The list lives in its popup: with the popup gone there is nothing left to tap into.
    if (list && owner.Get()) list->Tap(*this);
}

ListItemView ListItem::View() const {
    ListItemView view;
    view.id = myId;
    view.locked = locked();
    view.chosen = list && owner.Get() && list->IsChosen(*this);
    view.marked = marked();
    view.ready = isReady;
    view.button = myBtn.Get();
    return view;
}

}  // namespace CoreUI
