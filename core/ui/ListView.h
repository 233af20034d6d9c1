#pragma once
#include <vector>

namespace Engine {
class Button;
class ScrollRect;
}  // namespace Engine

namespace CoreUI {

// What one item of a list shows, as a player sees it. Read by the autoplayer and the tests; the
// item's own fields stay its own.
struct ListItemView {
    int id = -1;
    // Behind an advertisement (or not yet unlocked): a tap asks for one first.
    bool locked = false;
    // The item the list's owner holds as chosen (the tried stencil, the equipped tool).
    bool chosen = false;
    // Its data is in; an item still loading ignores taps.
    bool ready = true;
    const Engine::Button* button = nullptr;
    // The chosen mark (ring and tick) shows on it: what the player sees of `chosen`.
    bool marked = false;
};

// A snapshot of a shown list popup: the items shown, in list order, the scrolling list they sit in,
// and the buttons that end it (null while hidden). Taken fresh each time; it holds no state.
struct ListView {
    std::vector<ListItemView> items;
    const Engine::ScrollRect* scroll = nullptr;
    const Engine::Button* done = nullptr;
    const Engine::Button* close = nullptr;
    // The tab shown, for lists with tabs (0 for the first or only one).
    int tab = 0;
    // A rewarded advertisement asked for by a tap has not answered yet; taps wait for it.
    bool waiting = false;

    const ListItemView* Find(int id) const {
        for (const ListItemView& item : items)
            if (item.id == id) return &item;
        return nullptr;
    }
    const ListItemView* Chosen() const {
        for (const ListItemView& item : items)
            if (item.chosen) return &item;
        return nullptr;
    }
};

}  // namespace CoreUI
