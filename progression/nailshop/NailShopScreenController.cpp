/*
 * Runs a three-tab screen in which one grid of cells serves both shapes and powder colours, while
 * the collection tab switches a separate list on. Awake builds the cells and button listeners
 * once, and Init resets the screen each time it is opened. A tab change goes through SetData,
 * which records the tab, restyles the buttons and, for the two grid tabs, refills the cells
 * through FillGrid. The notice runs beside this on tweens of its own, and View reads the resulting
 * state without changing it.
 */
#include "progression/nailshop/NailShopScreenController.h"

#include <algorithm>

#include "core/game/GameController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/NoticePanel.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/fx/RecyclingList.h"
#include "progression/nailshop/CollectionItem.h"
#include "progression/nailshop/CollectionScroller.h"
#include "progression/nailshop/DoubleCollectionItem.h"
#include "progression/nailshop/NailShopItem.h"

namespace CoreUI {

namespace {
void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// The listener holds a Ref and looks the screen up at each click, so a click that comes after the
// screen is gone does nothing. A layout may leave a button out.
template <class Fn>
void Bind(Engine::Button* button, Engine::Ref<NailShopScreenController> self, Fn fn) {
    if (!button) return;
    button->onClick().AddListener([self, fn] {
        if (NailShopScreenController* shop = self.Get()) fn(*shop);
    });
}
}  // namespace

// The grid's definition has to be complete before Spawn uses it. Its callbacks read gridCount and
// gridIsShapes when they run, not now, which lets the same cells serve both catalogues: with
// gridCount at 20, cell 20 shows and cell 21 stays hidden.
void NailShopScreenController::Awake() {
    grid.def.itemTemplate = nailItemTemplate;
    grid.def.count = std::max(SHAPE_COUNT, POWDER_COUNT);
    grid.def.shows = [this](int id) { return id <= gridCount; };
    grid.def.fill = [this](ListItem& item) {
        if (auto* cell = dynamic_cast<NailShopItem*>(&item)) cell->Init(gridIsShapes, item.myId);
    };
    // A greyed item only says when it opens; nothing here is chosen or unlocked.
    if (nailScroll && nailScroll->content()) {
        grid.Spawn(*this, nailScroll->content());
        nailItems.clear();
        for (const auto& item : grid.items)
            if (auto* cell = dynamic_cast<NailShopItem*>(item.Get())) nailItems.push_back(cell);
    }
    Engine::Ref<NailShopScreenController> self(this);
    Bind(collecttionBtn, self, [](NailShopScreenController& s) { s.OnClickTab(COLLECTION_TAB); });
    Bind(shapeBtn, self, [](NailShopScreenController& s) { s.OnClickTab(SHAPE_TAB); });
    Bind(powderBtn, self, [](NailShopScreenController& s) { s.OnClickTab(POWDER_TAB); });
    Bind(backBtn, self, [](NailShopScreenController& s) { s.OnClickBack(); });
}

// Calls SetData directly, not OnClickTab, so opening makes no click sound and the collection is
// set up even when idScroll already names it. Clearing the leaving flag makes Back work again on a
// screen that is shown a second time.
void NailShopScreenController::Init() {
    leaving = false;
    // The back key leaves as the back button does.
    Engine::Ref<Engine::Button> back(backBtn);
    Engine::BackKey::Raise(gameObject(), [back] {
        if (Engine::Button* button = back.Get(); button && button->gameObject()->activeInHierarchy()) button->Press();
    });
    // A non-null result means notiTxt is set, so it is used unchecked below. Tweens are killed on
    // both objects because ShowNoti starts some on the notice and some on the text.
    if (Engine::GameObject* notice = NoticeObject()) {
        Engine::Tween::Kill(notice);
        Engine::Tween::Kill(notiTxt->gameObject());
        notice->SetActive(false);
    }
    SetData(COLLECTION_TAB);
    gameObject()->SetActive(true);
}

void NailShopScreenController::StyleTab(Engine::Button* button, Engine::UIImage* tabIcon, bool chosen) const {
    const Engine::Color look{1, 1, 1, chosen ? 1.0f : OTHER_TAB_ALPHA};
    if (button)
        if (auto* image = button->gameObject()->GetComponent<Engine::UIImage>()) image->SetColor(look);
    if (tabIcon) tabIcon->SetColor(look);
}

// Both fields must be set before Fill, whose callbacks read them to decide which cells show and
// which catalogue each one loads from.
void NailShopScreenController::FillGrid(bool isShape, int count) {
    gridIsShapes = isShape;
    gridCount = count;
    grid.Fill();
    // The scroll view's own scale: 1 is its top.
    if (nailScroll) {
        // Movement is stopped first, so that a fling left over from the previous tab does not
        // carry the new one away from its top.
        nailScroll->StopMovement();
        nailScroll->SetVerticalNormalizedPosition(1);
    }
}

void NailShopScreenController::SetData(int type) {
    idScroll = type;
    StyleTab(collecttionBtn, collectionIcon, type == COLLECTION_TAB);
    StyleTab(shapeBtn, shapeIcon, type == SHAPE_TAB);
    StyleTab(powderBtn, powderIcon, type == POWDER_TAB);
    const bool collection = type == COLLECTION_TAB;
    if (nailScroll) nailScroll->gameObject()->SetActive(!collection);
    Engine::SetShown(collectionScrollBar, collection);
    // Showing the list rebuilds it (CollectionScroller::OnEnable).
    if (collectionScroll) collectionScroll->gameObject()->SetActive(collection);
    // The grid's scroll view has been switched on above by the time its cells are filled, and each
    // filled cell starts its own loading task.
    if (type == SHAPE_TAB) FillGrid(true, SHAPE_COUNT);
    if (type == POWDER_TAB) FillGrid(false, POWDER_COUNT);
}

void NailShopScreenController::OnClickTab(int type) {
    PlaySound("UI");
    // Tapping the tab already open keeps its contents and scroll position; only the sound and the
    // memory release happen.
    if (idScroll != type) SetData(type);
    GameController::ReleaseMemory();
}

void NailShopScreenController::OnClickBack() {
    // One tap leaves once: a second one while the cover rises would ask for the home screen again.
    if (leaving) return;
    // The flag stays set until the next Init. The callback below captures nothing and fetches the
    // manager again, since it runs later, during the transition.
    leaving = true;
    PlaySound("Close_UI");
    if (UIManager* ui = UIManager::Instance())
        ui->StartTransition(BACK_TRANSITION_SECONDS, [] {
            if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
        });
}

// The parent counts as the notice only when it carries a NoticePanel; any other parent is plain
// layout, and hiding or scaling it would affect whatever else it holds.
Engine::GameObject* NailShopScreenController::NoticeObject() const {
    if (!notiTxt) return nullptr;
    const Engine::Transform* holder = notiTxt->transform()->parent();
    if (holder && holder->gameObject()->GetComponent<NoticePanel>()) return holder->gameObject();
    return notiTxt->gameObject();
}

void NailShopScreenController::ShowNoti(const std::string& value) {
    Engine::GameObject* notice = NoticeObject();
    if (!notice) return;
    auto* panel = notice->GetComponent<NoticePanel>();
    auto* pill = panel ? notice->GetComponent<Engine::UIImage>() : nullptr;
    // The notice's rectangle, transform, pill and text: a notice still on its way is cut off here.
    Engine::Tween::Kill(notice);
    Engine::Tween::Kill(notiTxt->gameObject());
    notiTxt->SetText(value);
    // Setting the full colours again also restores the opacity that an interrupted fade may have
    // left part way down.
    notiTxt->SetColor(Engine::Color::Black());
    notiTxt->gameObject()->SetActive(true);
    if (pill) pill->SetColor(Engine::Color::White());
    notice->transform()->SetLocalScale({0, 0, 0});
    // The panel has to be shown before the position is read below, because that position is taken
    // as the end point of the rise.
    if (panel)
        panel->Show();
    else
        notice->SetActive(true);
    Engine::Tween::Scale(notice->transform(), 1.0f, NOTICE_SECONDS);
    auto* rect = notice->transformAs<Engine::RectTransform>();
    if (!rect) return;
    // It rises into the place the notice rule found for it, clear of the screen's texts and buttons.
    const Engine::Vec2 placed = rect->anchoredPosition();
    // With a resting place of (0, 100), the notice starts at (0, -420) and climbs back while it
    // grows to full size.
    rect->SetAnchoredPosition(placed + NOTICE_START);
    Engine::Ref<Engine::Text> text(notiTxt);
    Engine::Ref<Engine::UIImage> fadingPill(pill);
    Engine::Ref<Engine::GameObject> shown(notice);
    // The rise takes 0.2 seconds, the hold 0.2 and the fade 0.2, so the notice is gone after about
    // 0.6. The object is switched off only when the text's fade ends. Refs are captured because
    // each of these steps runs later, when its target may no longer exist.
    Engine::Tween::AnchorPos(rect, placed, NOTICE_SECONDS).OnComplete([text, fadingPill, shown] {
        Engine::Text* label = text.Get();
        if (!label) return;
        if (Engine::UIImage* image = fadingPill.Get()) Engine::Tween::Fade(image, 0.0f, NOTICE_SECONDS).SetDelay(NOTICE_HOLD);
        Engine::Tween::Fade(label, 0.0f, NOTICE_SECONDS).SetDelay(NOTICE_HOLD).OnComplete([shown] {
            if (Engine::GameObject* faded = shown.Get()) faded->SetActive(false);
        });
    });
}

ScreenView NailShopScreenController::View() const {
    ScreenView view;
    view.name = "NailShopScreen";
    view.phase = leaving ? "leaving" : idScroll == COLLECTION_TAB ? "collection" : idScroll == SHAPE_TAB ? "shapes" : "colours";
    Engine::Button* save = nullptr;
    int rows = 0;
    // Rows are counted only while the collection is really on screen. The first active item with a
    // save button wins, left before right within a row, and later ones are ignored.
    const Engine::RecyclingList* list = collectionScroll ? collectionScroll->scroller : nullptr;
    if (list && collectionScroll->gameObject()->activeInHierarchy()) {
        rows = list->numberOfCells();
        for (int index : list->VisibleIndices()) {
            const Engine::GameObject* cell = list->CellView(index);
            const auto* row = cell && cell->activeSelf() ? cell->GetComponent<DoubleCollectionItem>() : nullptr;
            if (!row) continue;
            for (const CollectionItem* item : {row->leftItem, row->rightItem})
                if (!save && item && item->saveBtn && item->gameObject()->activeSelf()) save = item->saveBtn;
        }
    }
    // Starts as false so that a screen with no active cell, such as the collection tab, reports 0.
    // One cell without its icon settles the answer and ends the loop.
    bool loaded = false;
    for (const NailShopItem* cell : nailItems) {
        if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
        loaded = cell->loaded();
        if (!loaded) break;
    }
    const bool notice = notiTxt && notiTxt->gameObject()->activeInHierarchy();
    view.buttons = {ButtonView::Of("CollectionTab", collecttionBtn), ButtonView::Of("ShapesTab", shapeBtn),
                    ButtonView::Of("ColoursTab", powderBtn), ButtonView::Of("BackButton", backBtn),
                    ButtonView::Of("SaveButton", save)};
    view.figures = {{"tab", idScroll},
                    {"rows", rows},
                    {"gridLoaded", loaded ? 1 : 0},
                    {"notice", notice ? 1 : 0},
                    {"saved", notice && notiTxt->text() == CollectionItem::SAVED_NOTICE ? 1 : 0}};
    return view;
}

}  // namespace CoreUI
