#pragma once
#include <string>

#include "core/ui/ListView.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class ItemList;

// One entry of a scrolling list: a button with an icon, an optional frame, an optional lock marker
// (with its text), an optional spinner and an optional mark for the chosen entry. What the entry is,
// whether it is locked or chosen and what a tap does are the list's business (ItemList); the item
// only shows its state and reports taps. The decoration, polish and shop items are this class under
// their own names.
class ListItem : public Engine::Behaviour {
public:
    int myId = -1;
    Engine::Ref<Engine::Button> myBtn;
    Engine::Ref<Engine::UIImage> icon;
    Engine::Ref<Engine::UIImage> bg;
    Engine::Ref<Engine::GameObject> adsGO;
    Engine::Ref<Engine::Text> adsTxt;
    Engine::Ref<Engine::GameObject> loading;
    Engine::Ref<Engine::GameObject> chosenMark;

    // Locked while the marker shows; a list without markers has no locked items.
    bool locked() const;
    void SetLocked(bool value);
    // False while the item's data is still loading: taps are ignored until it is in.
    bool ready() const { return isReady; }
    void SetReady(bool value) { isReady = value; }
    // Bumped at every fill, so an answer (an icon, an advertisement) meant for what the slot showed
    // before is dropped.
    int generation() const { return fillCount; }
    // Whether the chosen mark shows; the list decides which item carries it (ItemList::MarkChosen).
    bool marked() const;
    void SetMarked(bool value);
    // A tap asked for an advertisement that has not answered yet.
    bool waitingForAdvertisement() const { return waitingForAd; }

    // The icon from either store; it shows (and the spinner goes) once the picture is there, never
    // as an empty white square. A streamed icon is shown only if the item still shows what it was
    // asked for and no later icon was asked for since.
    void LoadIconStreaming(const std::string& path);
    void LoadIconResource(const std::string& path);
    void ShowIcon();

    void OnClickMyButton();
    ListItemView View() const;

protected:
    void Awake() override;

private:
    friend class ItemList;
    Engine::Ref<Engine::Behaviour> owner;
    ItemList* list = nullptr;
    bool isReady = true;
    bool waitingForAd = false;
    int fillCount = 0;
    int iconAsked = 0;
    static Engine::Task StreamIcon(Engine::Ref<ListItem> self, std::string path, int loadFor, int asked);
};

}  // namespace CoreUI
