#pragma once
#include <string>
#include <vector>

#include "core/data/Config.h"
#include "core/ui/ItemList.h"
#include "core/ui/ScreenView.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class CollectionScroller;
class NailShopItem;

// The nail shop: the design collection, the nail shapes and the powder colours in three tabs. The
// shape and colour tabs only list what exists and the day each item opens on; nothing is bought
// here. A short notice line serves the rest of the screen ("Saved To Library").
class NailShopScreenController : public Engine::Behaviour {
public:
    static constexpr int COLLECTION_TAB = 1;
    static constexpr int SHAPE_TAB = 2;
    static constexpr int POWDER_TAB = 3;
    static constexpr int SHAPE_COUNT = CONFIG::AMOUNT_NAIL;
    static constexpr int POWDER_COUNT = CONFIG::AMOUNT_NORMAL_POWDER_COLOR;
    static constexpr float OTHER_TAB_ALPHA = 0.4f;
    static constexpr float BACK_TRANSITION_SECONDS = 0.5f;
    static constexpr Engine::Vec2 NOTICE_START{0, -520};
    static constexpr float NOTICE_SECONDS = 0.2f;
    static constexpr float NOTICE_HOLD = 0.2f;

    Engine::Button* collecttionBtn = nullptr;
    Engine::Button* shapeBtn = nullptr;
    Engine::Button* powderBtn = nullptr;
    Engine::Button* backBtn = nullptr;
    Engine::UIImage* collectionIcon = nullptr;
    Engine::UIImage* shapeIcon = nullptr;
    Engine::UIImage* powderIcon = nullptr;
    Engine::ScrollRect* nailScroll = nullptr;
    CollectionScroller* collectionScroll = nullptr;
    Engine::GameObject* collectionScrollBar = nullptr;
    Engine::Text* notiTxt = nullptr;
    // The grid's cells, made from `nailItemTemplate` when the screen is created, one per entry of
    // the longer catalogue; the shape tab hides those past its own.
    std::vector<NailShopItem*> nailItems;
    std::string nailItemTemplate;
    int idScroll = COLLECTION_TAB;

    // Hides the notice, opens the collection and shows the screen.
    void Init();
    // Opens tab 1 (collection), 2 (shapes) or 3 (powder colours).
    void SetData(int type);
    // A short notice that pops up from below and fades; a second one cuts the first off.
    void ShowNoti(const std::string& value);

    void OnClickTab(int type);
    void OnClickBack();
    // The grid's cells shown now, as a player sees them.
    std::vector<ListItemView> GridView() const { return grid.View(); }
    // What the screen shows, for the autoplayer and tests: the tabs, Back and the save button of
    // the newest design in sight; figures "tab", "rows" (the collection's), "gridLoaded" (every
    // shown cell has its icon), "notice" (1 while a notice shows) and "saved" (1 while it says
    // "Saved To Library").
    ScreenView View() const;

protected:
    void Awake() override;

private:
    // The pill the notice text is written on, or the text itself in a layout without one.
    Engine::GameObject* NoticeObject() const;
    void StyleTab(Engine::Button* button, Engine::UIImage* tabIcon, bool chosen) const;
    void FillGrid(bool isShape, int count);
    ItemList grid;
    bool gridIsShapes = true;
    int gridCount = 0;
    bool leaving = false;
};

}  // namespace CoreUI
