#include "core/ui/ItemList.h"

#include <string>

#include "core/sound/SoundManager.h"
#include "core/ui/ListItem.h"
#include "engine/base/Log.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/template/Template.h"

namespace CoreUI {

void ItemList::Spawn(Engine::Behaviour& owner, Engine::Transform* content) {
    if (spawnedOnce) return;
    spawnedOnce = true;
    if (!content) {
        Engine::Log::Error("list of '" + def.itemTemplate + "' has no content to hold its items");
        return;
    }
    const Engine::Ref<Engine::Behaviour> holder(&owner);
    for (int i = 0; i < def.count; ++i) {
        Engine::GameObject* made = Engine::Template::Instantiate(def.itemTemplate, content);
        ListItem* item = made ? made->GetComponent<ListItem>() : nullptr;
        if (!item) {
            // A broken template was reported by the template reader; one without an item here.
            if (made) Engine::Log::Error("template '" + def.itemTemplate + "' holds no list item");
            return;
        }
        made->SetName(made->name() + std::to_string(i + 1));
        item->owner = holder;
        item->list = this;
        items.emplace_back(item);
    }
}

void ItemList::Fill() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        ListItem* item = items[i].Get();
        if (!item) continue;
        const int id = static_cast<int>(i) + 1;
        if (id > def.count || (def.shows && !def.shows(id))) {
            item->gameObject()->SetActive(false);
            continue;
        }
        item->myId = id;
        ++item->fillCount;
        item->waitingForAd = false;
        item->isReady = true;
        // Shown before it is filled: an item that loads its data does so in a task of its own.
        item->gameObject()->SetActive(true);
        if (def.fill) def.fill(*item);
    }
    MarkChosen();
}

void ItemList::MarkChosen() {
    for (const auto& ref : items)
        if (ListItem* item = ref.Get()) item->SetMarked(item->gameObject()->activeSelf() && IsChosen(*item));
}

ListItem* ItemList::Item(int id) const {
    for (const auto& ref : items)
        if (ListItem* item = ref.Get(); item && item->myId == id) return item;
    return nullptr;
}

std::vector<ListItemView> ItemList::View() const {
    std::vector<ListItemView> shown;
    for (const auto& ref : items)
        if (const ListItem* item = ref.Get(); item && item->gameObject()->activeInHierarchy())
            shown.push_back(item->View());
    return shown;
}

bool ItemList::IsChosen(const ListItem& item) const { return def.chosen && def.chosen(item); }

void ItemList::Tap(ListItem& item) {
    // One advertisement at a time: taps while it is up are not new requests.
    if (!item.isReady || item.waitingForAd) return;
    if (def.ignoreTapOnChosen && IsChosen(item)) return;
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("UI");
    if (!item.locked()) {
        if (def.choose) def.choose(item);
        MarkChosen();
        return;
    }
    if (!def.showRewarded) return;
    item.waitingForAd = true;
    const Engine::Ref<ListItem> asked(&item);
    const int askedFor = item.fillCount;
    def.showRewarded([this, asked, askedFor](bool earned) {
        ListItem* answered = asked.Get();
        // The item (and with it this list's popup) is gone, or shows something else by now.
        if (!answered || !answered->owner.Get() || answered->fillCount != askedFor) return;
        answered->waitingForAd = false;
        // A refused or failed advertisement changes nothing.
        if (!earned || !answered->locked()) return;
        if (def.unlock)
            def.unlock(*answered);
        else
            answered->SetLocked(false);
        if (def.choose) def.choose(*answered);
        MarkChosen();
    });
}

}  // namespace CoreUI
