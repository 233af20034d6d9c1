/*
 * Runs the furniture shop: it opens in one of two modes, redraws the room and three upgrade cards
 * from the database, and leads back home. Cards report here through their screen pointer: a tap
 * arrives at OnItemClicked, a stored upgrade at OnUpgradeComplete, which redraws everything. Init
 * resets what an earlier opening left behind before it decides whether to start the tutorial
 * guide. The leaving flag, set by either exit, also stops the cards from taking clicks. Delayed
 * work and listeners hold a Ref and look the screen up again when they run.
 */
#include "progression/furniture/FurnitureShopScreenController.h"

#include <string>
#include <utility>

#include "core/database/DataBaseManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/UIManager.h"
#include "shared/util/Swallow.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "progression/furniture/FurnitureUpgradeItem.h"
#include "core/ui/UIGuideController.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/widgets/ParlourView.h"

namespace CoreUI {

namespace {
DataCore::DataBaseManager* Db() { return DataCore::DataBaseManager::Instance(); }

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

void Show(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The listener keeps a Ref, not a raw pointer, so a click that finds the screen gone does nothing.
void Bind(Engine::Button* button, Engine::Ref<FurnitureShopScreenController> self,
          void (FurnitureShopScreenController::*click)()) {
    if (!button) return;
    button->onClick().AddListener([self, click] {
        if (FurnitureShopScreenController* screen = self.Get()) (screen->*click)();
    });
}
}  // namespace

void FurnitureShopScreenController::Awake() {
    Engine::Ref<FurnitureShopScreenController> self(this);
    Bind(backBtn, self, &FurnitureShopScreenController::OnClickBackButton);
    Bind(newdayBtn, self, &FurnitureShopScreenController::OnClickNewDayButton);
    // Gives each card its way back to the shop. A card without it still upgrades, but redraws only
    // itself and cannot see that the shop is leaving.
    for (FurnitureUpgradeItem* item : {interiorItem, wallItem, floorItem})
        if (item) item->screen = this;
}

void FurnitureShopScreenController::Init(bool isNewDay) {
    newDay = isNewDay;
    // Only Init clears this flag, so a reopened shop takes clicks again.
    leaving = false;
    // A previous opening may have ended with the wall button still lifted into the guide.
    SetDefaultWallButtonTrans();
    SetData();
    ShowMoney();
    if (vfx) {
        Engine::Tween::Kill(vfx);
        Show(vfx, false);
    }
    Show(backBtn, !isNewDay);
    Show(newdayBtn, isNewDay);
    // This must come before StartGuidingWallBtn, which refuses to start while a guide is showing.
    Show(guide, false);
    gameObject()->SetActive(true);

    DataCore::DataBaseManager* db = Db();
    if (!db || db->GetTutIndex() != UPGRADE_TUTORIAL_INDEX) return;
    // The free wall may have been taken before this step came round (the game left between the
    // tutorial customer and the wheel, or the wall taken in a new-day shop): the step is done, and
    // pointing at a wall that now costs coins would hold the tutorial here for good.
    if (db->GetFurnitureWallId() > 0) {
        db->AdvanceTutIndexFrom(UPGRADE_TUTORIAL_INDEX);
        return;
    }
    StartGuidingWallBtn();
}

// Each card reads level, price and money afresh. The order matters on failure: if the wall card
// throws, the room and interior are already redrawn and the floor card keeps its old look.
void FurnitureShopScreenController::SetData() {
    // A failure while redrawing leaves the screen as far as it got.
    Swallow::Run("the furniture shop's redraw", [&] {
        if (parlour) parlour->ShowStored();
        if (interiorItem) interiorItem->Init(FurnitureUpgradeType::Interior);
        if (wallItem) wallItem->Init(FurnitureUpgradeType::Wall);
        if (floorItem) floorItem->Init(FurnitureUpgradeType::Floor);
    });
}

void FurnitureShopScreenController::OnUpgradeComplete() {
    if (DataCore::DataBaseManager* db = Db()) db->AdvanceTutIndexFrom(UPGRADE_TUTORIAL_INDEX);
    // All the cards are redrawn, not just the one bought, because spending changes what the others
    // can offer: with 500 coins falling to 200, a card priced 300 turns from coins to an
    // advertisement.
    SetData();
    Swallow::Run("the furniture shop's upgrade burst", [&] { PlayVfx(); });
}

void FurnitureShopScreenController::PlayVfx() {
    if (!vfx) return;
    // An earlier fade has to stop before the burst restarts, or it would go on lowering the alpha
    // and hide the new burst when it completes.
    Engine::Tween::Kill(vfx);
    // Scale and alpha are set back by hand, since the last burst left them at 1.25 and 0.
    vfx->transform()->SetLocalScale({0.6f, 0.6f, 1});
    Engine::Color colour = vfx->color();
    colour.a = 1;
    vfx->SetColor(colour);
    Show(vfx, true);
    Engine::Tween::Scale(vfx->transform(), 1.25f, VFX_SECONDS);
    Engine::Ref<Engine::UIImage> burst(vfx);
    Engine::Tween::Fade(vfx, 0.0f, VFX_SECONDS).OnComplete([burst] {
        if (Engine::UIImage* image = burst.Get()) image->gameObject()->SetActive(false);
    });
}

// Called by a card before it tries to upgrade, so the guide is cancelled even when no upgrade
// follows.
void FurnitureShopScreenController::OnItemClicked() {
    if (!IsGuideShowing()) return;
    guide->cancelEvent.Invoke();
    Engine::Ref<FurnitureShopScreenController> self(this);
    StartDelayAction(GUIDE_PUT_BACK_SECONDS, [self] {
        FurnitureShopScreenController* screen = self.Get();
        if (!screen) return;
        screen->SetDefaultWallButtonTrans();
        Show(screen->guide, false);
    });
}

// Does nothing when the button is already in its row, so Init and the delayed put-back can both
// call it.
void FurnitureShopScreenController::SetDefaultWallButtonTrans() {
    // The guide lifts the wall button out of its row; its row and the guide cover the same
    // rectangle, so the button keeps its place on screen.
    if (wallItem && upgradeTrans && wallItem->transform()->parent() != upgradeTrans)
        wallItem->transform()->SetParent(upgradeTrans, true);
}

// Reads the guide's own active flag, so a guide switched on under a hidden parent still counts as
// showing.
bool FurnitureShopScreenController::IsGuideShowing() const { return guide && guide->gameObject()->activeSelf(); }

void FurnitureShopScreenController::StartGuidingWallBtn() {
    if (!guide || !wallItem || IsGuideShowing()) return;
    guide->StartGuiding(wallItem->gameObject(), {-320, -44}, {-227, -44}, 0, GUIDE_SECONDS, true);
}

void FurnitureShopScreenController::ShowMoney() {
    if (moneyUI) moneyUI->Show();
}

void FurnitureShopScreenController::ChangingMoney(float time, int currentValue, int endValue) {
    if (moneyUI) moneyUI->StartChangingMoney(time, currentValue, endValue);
}

void FurnitureShopScreenController::OnClickBackButton() { Leave("Close_UI"); }

void FurnitureShopScreenController::OnClickNewDayButton() { Leave("UI"); }

// The first press wins: the flag is set before anything else, so a second tap on either exit
// neither repeats the sound nor starts another transition.
void FurnitureShopScreenController::Leave(const char* sound) {
    if (leaving) return;
    leaving = true;
    PlaySound(sound);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->StartTransition(EXIT_SECONDS, [] {
        if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
    });
}

// An empty action is ignored, and a time of zero or less runs the action before this call returns;
// anything longer becomes a task on this screen.
void FurnitureShopScreenController::StartDelayAction(float time, CallBack act) {
    if (!act) return;
    if (time <= 0) {
        act();
        return;
    }
    StartTask(DelayByTime(time, std::move(act)));
}

ScreenView FurnitureShopScreenController::View() const {
    ScreenView view;
    view.name = "FurnitureShopScreen";
    view.buttons = {
        ButtonView::Of("Upgrades/WallItem", wallItem ? wallItem->myBtn : nullptr),
        ButtonView::Of("Upgrades/FloorItem", floorItem ? floorItem->myBtn : nullptr),
        ButtonView::Of("Upgrades/InteriorItem", interiorItem ? interiorItem->myBtn : nullptr),
        ButtonView::Of("BackButton", backBtn),
        ButtonView::Of("NewDayButton", newdayBtn),
    };
    bool waiting = false;
    auto shown = [](const Engine::GameObject* object) { return object && object->activeInHierarchy() ? 1 : 0; };
    for (const auto& [track, item] : {std::pair{"wall", wallItem}, std::pair{"floor", floorItem},
                                      std::pair{"interior", interiorItem}}) {
        // A missing card leaves out its five figures, though its button entry above stays in the
        // list with a null button.
        if (!item) continue;
        // The pair holds a plain character pointer, which cannot be joined to a literal with +,
        // hence the string.
        const std::string name = track;
        view.figures.push_back({name + " level", item->currentId});
        view.figures.push_back({name + " cost", item->cost});
        view.figures.push_back({name + " free", shown(item->freeGO)});
        view.figures.push_back({name + " coins", shown(item->coinGO)});
        view.figures.push_back({name + " ads", shown(item->adsGO)});
        waiting = waiting || item->waitingForAdvertisement();
    }
    view.figures.push_back({"new day", newDay ? 1 : 0});
    // The first match wins: a shop that is leaving while an advertisement is pending reports
    // "leaving".
    view.phase = leaving                  ? "leaving"
                 : IsGuideShowing()       ? "guiding to the wall"
                 : waiting                ? "waiting for an advertisement"
                                          : "open";
    return view;
}

// The action is taken by value so that the coroutine's frame owns it during the wait; a reference
// would dangle once StartDelayAction returned.
Engine::Task FurnitureShopScreenController::DelayByTime(float time, CallBack act) {
    co_await Engine::Wait::Seconds(time);
    if (act) act();
}

}  // namespace CoreUI
