#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ui/ListView.h"
#include "engine/object/Object.h"

namespace Engine {
class Behaviour;
class Transform;
}  // namespace Engine

namespace CoreUI {

class ListItem;

// What a list is, as data: where its items come from, how many, which are shown, which one is
// chosen, what is locked and what a tap does. Every field has a working default, so a list states
// only what is its own.
struct ListDef {
    // The template each item is made from, once per catalogue entry; item i shows id i + 1.
    std::string itemTemplate;
    // The catalogue's size, so adding an entry needs no template edit.
    int count = 0;
    // Which ids are shown this time; every id when unset.
    std::function<bool(int id)> shows;
    // Gives a shown item its look for `myId`: icon, data, lock (SetLocked), readiness (SetReady).
    std::function<void(ListItem& item)> fill;
    // Whether the item is the one chosen now; none when unset.
    std::function<bool(const ListItem& item)> chosen;
    // A tap on the chosen item does nothing at all (not even the sound).
    bool ignoreTapOnChosen = false;
    // What a tap on an open item does, after the sound "UI".
    std::function<void(ListItem& item)> choose;
    // Asks for a rewarded advertisement and answers once, true when it was watched to the end.
    // Unset: locked items stay locked.
    std::function<void(std::function<void(bool)> answer)> showRewarded;
    // What watching it opens, before `choose` runs; hiding the marker when unset.
    std::function<void(ListItem& item)> unlock;
};

// One list of items under a scrolling list's content, owned by a popup: spawns the items from the
// definition, fills them, routes their taps and answers for them in a view.
class ItemList {
public:
    ListDef def;
    // The spawned items in list order, shown or not; made by Spawn, not by hand.
    std::vector<Engine::Ref<ListItem>> items;

    // Makes the items under `content` (once; a second call does nothing). `owner` is the popup that
    // holds this list: an item's tap or a late advertisement answer is dropped once it is gone.
    void Spawn(Engine::Behaviour& owner, Engine::Transform* content);
    // Shows the items the definition shows, each freshly filled, and hides the rest.
    void Fill();
    // Puts the chosen mark on the item `chosen` names and takes it off every other. Fill and every
    // tap do it; an owner whose choice changes in some other way calls it after.
    void MarkChosen();

    ListItem* Item(int id) const;
    // The items shown now, in list order.
    std::vector<ListItemView> View() const;

private:
    friend class ListItem;
    void Tap(ListItem& item);
    bool IsChosen(const ListItem& item) const;

    bool spawnedOnce = false;
};

}  // namespace CoreUI
