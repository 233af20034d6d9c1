#pragma once
#include <functional>

#include "core/ui/ItemList.h"
#include "core/ui/ListView.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace CoreUI {

// How a list popup's panel comes and goes and what its Done button does. Defaults are those of the
// decoration popups: a bottom panel 307 high that slides up from (0, -570) in 0.5 s.
struct ListPopupDef {
    float panelHeight = 307;
    Engine::Vec2 panelHidden{0, -570};
    float slideSeconds = 0.5f;
    // Done from the start (the player may choose nothing), or only once an item has been tapped.
    bool doneAtShow = false;
    bool doneAfterChoose = true;
    // After the popup is shown and filled (a request bubble, say).
    std::function<void()> shown;
    // What Done does, after the sound "UI" and with the popup already hidden.
    std::function<void()> done;
};

// A bottom panel holding one scrolling list of items and a Done button: the shape of every list the
// player picks from. A popup is this class with its data set in its constructor (ListDef for the
// items, ListPopupDef for the panel); the items are spawned from the catalogue, once, when the popup
// first wakes. Show, ShowDoneButton, HideDoneButton and OnClickDoneButton are the operations every
// such popup offers.
class ListPopup : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::Button> doneBtn;
    Engine::Ref<Engine::Button> closeBtn;
    ItemList list;
    ListPopupDef popup;

    void Show();
    void ShowDoneButton();
    void HideDoneButton();
    void OnClickDoneButton();

    // What the player sees of the list now; items only while the popup is shown.
    ListView View() const;

protected:
    void Awake() override;
};

}  // namespace CoreUI
