/*
 * Leads one customer from the loading of her hand through drill, polish, filing and one decoration
 * to the finished hand. Popups and stations call in; the sequencer notes each choice in nailData,
 * stencilData, accessoryData or marbleData, passes it to the station concerned and moves the game
 * screen on. SaveData finally grades those records against the request. Stations are looked up
 * through their Refs at each use, and a missing one is passed over. Work that ends later holds a
 * Ref to the controller instead of a bare pointer, as the controller may be gone by then.
 */
#include "core/gameplay/GamePlayController.h"

#include <functional>

#include "core/data/ColorDataSO.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/game/GameFlowHooks.h"
#include "core/gameplay/RequestGrading.h"
#include "core/gameplay/ShapeLookup.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "shared/util/Swallow.h"

namespace GamePlay {

// Goes through the game's own reference, so the answer is null when there is no game or no
// gameplay has been spawned.
GamePlayController* GamePlayController::Current() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

namespace {
CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

template <class T>
void Deactivate(const Engine::Ref<T>& station) {
    if (T* present = station.Get()) present->gameObject()->SetActive(false);
}
}  // namespace

FormPartData GamePlayController::GetFormPartData(const NailDataSO& data, int formId) {
    return FindFormPart(data, formId);
}

ShapePartData GamePlayController::GetShapePartData(const NailDataSO& data, const ColorDataSO& color) {
    return FindShapePart(data, color);
}

// Expects customerData to be filled in already. Clears the last customer's choices and the stored
// flag, then waits in LoadingHand: the customer really starts in OnHandLoaded, once the finger
// picture has arrived.
void GamePlayController::Init() {
    // The polish station and its popup call back into the sequencer of the customer being served.
    SetCurrent(this);
    HideAllGameplay();
    transform()->SetLocalPosition(ROOT_POSITION);
    nailData = {};
    stencilData = {};
    accessoryData = {};
    marbleData = {};
    currentState = GamePlayState::LoadingHand;
    isServedStored = false;
    isHandReady = false;

    GameController* game = GameController::Instance();
    Engine::GameObject* handObject = hand.Get();
    // The child count is tested before the first child, the finger, is taken below.
    if (!game || !handObject || handObject->transform()->childCount() == 0 || !game->customerData.so) {
        Engine::Log::Warning("GamePlayController: no hand or no customer; the customer does not start");
        return;
    }
    auto* finger = handObject->transform()->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>();
    // Body 3 reads "Hand/3/Finger.png".
    const std::string path = "Hand/" + std::to_string(game->customerData.so->bodyId) + "/Finger.png";
    Engine::Ref<GamePlayController> self(this);
    game->LoadImageStreamingAssets(finger, path, [self] {
        if (GamePlayController* controller = self.Get()) controller->OnHandLoaded();
    });
}

void GamePlayController::OnDestroy() {
    // A controller the game has already replaced leaves the registration alone, so it cannot clear
    // its successor's.
    if (Current() == this) SetCurrent(nullptr);
}

// Runs as the finger picture's call-back. Customers after the tutorial go to the drill at once;
// the tutorial customer may have to wait for the loading screen as well.
void GamePlayController::OnHandLoaded() {
    // Set before anything else, because InitTutorial only notes the wish while this is false.
    isHandReady = true;
    // The marble station dips a hand of its own, showing the same finger.
    if (MarbleStation* station = marble.Get()) {
        const Engine::GameObject* handObject = hand.Get();
        const auto* finger =
            handObject && handObject->transform()->childCount() > 0
                ? handObject->transform()->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>()
                : nullptr;
        if (finger) station->SetHandSprite(finger->sprite());
    }
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    if (db && DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer)) {
        ShowHandAndRoot();
        currentState = GamePlayState::Cleaning;
        if (NailCleanStation* station = nailClean.Get()) {
            station->Init();
        } else {
            // Without a drill station the customer goes straight on to the polish.
            InitNailPolish();
        }
        return;
    }
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // The tutorial needs both the finger and the end of loading, and whichever comes last starts
    // it. If loading is still on and nobody has asked yet, nothing happens here and the loading
    // screen's later InitTutorial call does the work.
    if (isTutorialWanted || !ui || !ui->IsLoading()) InitTutorial();
}

void GamePlayController::ShowHandAndRoot() {
    if (Engine::GameObject* handObject = hand.Get()) handObject->SetActive(true);
    gameObject()->SetActive(true);
}

// Can be called by the loading screen and by OnHandLoaded, in either order. A call before the hand
// is ready is remembered in isTutorialWanted; a call after the start does nothing.
void GamePlayController::InitTutorial() {
    if (isTutorialStarted) return;
    if (!isHandReady) {
        isTutorialWanted = true;
        return;
    }
    isTutorialStarted = true;
    isTutorialWanted = false;
    // She skips the drill: its station leaves the stage at once and takes its pictures with it.
    if (NailCleanStation* drill = nailClean.Get()) Engine::GameObject::Destroy(drill->gameObject());
    ShowHandAndRoot();
    currentState = GamePlayState::Polishing;
    if (NailPolishStation* station = nailPolish.Get()) station->Init();
    // The form's data has to be in the station before MoveForm. Here the form moves at once, while
    // InitNailPolish leaves a delay before it.
    SetDataNailPolish(TUTORIAL_SHAPE_ID);
    if (NailPolishStation* station = nailPolish.Get()) station->MoveForm();
    // The tutorial customer is the first of day 0.
    const GameFlowHooks& flow = GameFlowHooks::Current();
    if (flow.logStartDayEvent) flow.logStartDayEvent(0);
    if (flow.logCustomerStartEvent) flow.logCustomerStartEvent(1, 0);
    StartTask(ConfirmTutorialColour());
}

Engine::Task GamePlayController::ConfirmTutorialColour() {
    // The tutorial's polish station shows itself once it has fetched her bare nails (nobody drilled
    // them); her colour is confirmed on the shown station, whose rubbing runs on that object.
    const std::function<bool()> stationShown = [this] {
        // A missing station counts as shown; otherwise the wait below would never end.
        const NailPolishStation* station = nailPolish.Get();
        return !station || station->gameObject()->activeSelf();
    };
    co_await Engine::Wait::Until(stationShown);
    // Stored before ChooseColor, which takes no argument, and before ConfirmNailPolishColor, which
    // reads it to find the powder's icon.
    nailData.colorSO = DataAssets::LoadColorDataSO(ColorFamily::PowderNormal, TUTORIAL_COLOR_ID);
    if (NailPolishStation* station = nailPolish.Get()) station->ChooseColor();
    ConfirmNailPolishColor();
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // While loading is still on, the brush hint is not started from here.
    if (!ui || !ui->IsLoading()) InitBrushOnTut();
}

// The delay is timed by UIManager, so without one there is no hint. Controller and station are
// looked up again when the time is up, since either may have gone meanwhile.
void GamePlayController::InitBrushOnTut() {
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (!ui) return;
    Engine::Ref<GamePlayController> self(this);
    // The tutorial's brush hint is a nicety: the customer goes on without it.
    Swallow::Run("GamePlayController: arranging the tutorial's brush", [ui, self] {
        ui->StartDelayAction(TUTORIAL_BRUSH_DELAY_SECONDS, [self] {
            GamePlayController* controller = self.Get();
            NailPolishStation* station = controller ? controller->nailPolish.Get() : nullptr;
            if (station) station->InitBrushOnTut();
        });
    });
}

// Only switches the stages off; nothing is destroyed. The hand is not among them: ShowHandAndRoot,
// OnChoosingMarble and GameplayCompleted switch it themselves.
void GamePlayController::HideAllGameplay() {
    Deactivate(nailClean);
    Deactivate(nailPolish);
    Deactivate(nailFile);
    Deactivate(stencil);
    Deactivate(accessory);
    Deactivate(marble);
    Deactivate(nailPainting);
    Deactivate(handResult);
}

// Taking the sprites off the renderers and masks gives up their hold on the pictures, which hiding
// the object alone would not do. The object must not be shown again without new sprites.
void GamePlayController::ReleasePictures(Engine::GameObject& hidden) {
    for (Engine::SpriteRenderer* renderer : hidden.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        renderer->SetSprite(nullptr);
    for (Engine::SpriteMask* mask : hidden.GetComponentsInChildren<Engine::SpriteMask>(true)) mask->SetSprite(nullptr);
}

void GamePlayController::NailCleanCount() {
    if (NailCleanStation* station = nailClean.Get()) station->Count();
}

void GamePlayController::SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2) {
    if (NailPolishStation* station = nailPolish.Get()) station->SetBaseNailSprite(std::move(sp2));
}

// The state changes even when there is no polish station. The form follows FORM_DELAY_SECONDS
// later on UIManager's timer, so without a UIManager it is not moved from here.
void GamePlayController::InitNailPolish() {
    currentState = GamePlayState::Polishing;
    NailPolishStation* station = nailPolish.Get();
    if (!station) return;
    station->Init();
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (!ui) return;
    Engine::Ref<GamePlayController> self(this);
    ui->StartDelayAction(FORM_DELAY_SECONDS, [self] {
        GamePlayController* controller = self.Get();
        NailPolishStation* polish = controller ? controller->nailPolish.Get() : nullptr;
        if (polish) polish->MoveForm();
    });
}

// nailSO is replaced even when the asset cannot be loaded, so it can become null; the station is
// then not told and keeps what it had. Without a database the form id is 1.
void GamePlayController::SetDataNailPolish(int id) {
    nailData.nailSO = DataAssets::LoadNailDataSO(id);
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    NailPolishStation* station = nailPolish.Get();
    if (station && nailData.nailSO) station->SetData(nailData.nailSO, db ? db->GetCurrentFormId() : 1);
}

// The colour is recorded before the station hears of it, as ChooseColor carries no argument.
// Confirmation hangs on the popup being found; the tutorial, which opens none here, calls
// ConfirmNailPolishColor itself.
void GamePlayController::ChooseColorNailPolish(std::shared_ptr<const ColorDataSO> so) {
    nailData.colorSO = std::move(so);
    if (NailPolishStation* station = nailPolish.Get()) station->ChooseColor();
    // The popup's Done: it goes away and the rubbing starts. Its class lives above this module, so its
    // object is put away here.
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (auto* popup = ui ? dynamic_cast<Engine::Behaviour*>(Engine::Object::Find(ui->nailPolishPop.id())) : nullptr) {
        popup->gameObject()->SetActive(false);
        if (NailPolishSequencer* sequencer = Current()) sequencer->ConfirmNailPolishColor();
    }
}

// The station is told first, so the rubbing does not depend on a game screen; everything after
// that is display.
void GamePlayController::ConfirmNailPolishColor() {
    if (NailPolishStation* station = nailPolish.Get()) station->ConfirmNailColor();
    CoreUI::GameScreenHud* screen = GameScreen();
    if (!screen) return;
    const GameController* game = GameController::Instance();
    // The bubble goes as soon as any colour is confirmed for a colour request; whether it was the
    // right one is judged only in SaveData.
    if (game && game->customerData.request.type == CustomerRequestType::Color) screen->HideRequestBubble();
    if (const ColorDataSO* colour = nailData.colorSO.get()) {
        // Glow colour 4 gives "ColorIcons/Powders/Glow/4/Powder.png", normal colour 4 the same
        // path with "Normal".
        const std::string family = colour->isGlowColor ? "Glow/" : "Normal/";
        screen->ShowPowderUI("ColorIcons/Powders/" + family + std::to_string(colour->id) + "/Powder.png");
    }
    screen->ShowInfinityDrag();
}

void GamePlayController::OnCompleteNailPolish() {
    if (NailPolishStation* station = nailPolish.Get()) station->OnComplete();
}

// Moves the steps on once; the decoration chosen next moves them on once more.
void GamePlayController::StartFilingNail() {
    currentState = GamePlayState::Filing;
    if (NailFileStation* station = nailFile.Get()) station->Init();
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->NextStep();
}

// Filing always goes, since every decoration comes after it. Empty Refs are passed over, so
// GameplayCompleted can call this a second time to let go of the decoration station itself.
void GamePlayController::ReleaseUnchosenStations(NailOption chosen) {
    if (NailFileStation* filing = nailFile.Get()) {
        filing->gameObject()->SetActive(false);
        filing->DestroyThis();
    }
    if (chosen != NailOption::Stencil)
        if (StencilStation* station = stencil.Get()) station->DestroyThis();
    if (chosen != NailOption::Accessory)
        if (AccessoryStation* station = accessory.Get()) station->DestroyThis();
    if (chosen != NailOption::Marble)
        if (MarbleStation* station = marble.Get()) station->DestroyThis();
    if (chosen != NailOption::Painting)
        if (NailPaintingStation* station = nailPainting.Get()) station->DestroyThis();
}

void GamePlayController::OnChoosingStencils() {
    currentState = GamePlayState::Decorating;
    // The option travels with nailData into the graded design, so it has to match the station that
    // is kept.
    nailData.option = NailOption::Stencil;
    if (StencilStation* station = stencil.Get()) station->Init();
    ReleaseUnchosenStations(NailOption::Stencil);
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnStencilsPopup();
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->NextStep();
}

// Same order as for stencils: the chosen station is initialised, the others are released, and only
// then does the popup open to offer the items.
void GamePlayController::OnChoosingAccessories() {
    currentState = GamePlayState::Decorating;
    nailData.option = NailOption::Accessory;
    if (AccessoryStation* station = accessory.Get()) station->Init();
    ReleaseUnchosenStations(NailOption::Accessory);
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChooseAccessoriesPopup();
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->NextStep();
}

void GamePlayController::OnChoosingMarble() {
    currentState = GamePlayState::Decorating;
    nailData.option = NailOption::Marble;
    // The marble station shows a hand of its own and opens its own popup.
    if (Engine::GameObject* handObject = hand.Get()) handObject->SetActive(false);
    if (MarbleStation* station = marble.Get()) station->Init();
    ReleaseUnchosenStations(NailOption::Marble);
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->NextStep();
}

// Painting needs no popup from here, and its station is prepared with SetData where the others use
// Init.
void GamePlayController::OnChoosingNailPainting() {
    currentState = GamePlayState::Decorating;
    nailData.option = NailOption::Painting;
    if (NailPaintingStation* station = nailPainting.Get()) station->SetData();
    ReleaseUnchosenStations(NailOption::Painting);
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->NextStep();
}

// Each pick overwrites the one before, so the last stencil chosen is the one that gets graded.
void GamePlayController::OnChoosingStencilItem(int id) {
    stencilData.id = id;
    if (StencilStation* station = stencil.Get()) station->OnChoosingStencil(id);
}

void GamePlayController::OnChoosingStencilColor(std::shared_ptr<const ColorDataSO> so) {
    // Copied here first and moved into the station afterwards; the other way round, stencilData
    // would be left with a null colour.
    stencilData.colorSO = so;
    if (StencilStation* station = stencil.Get()) station->OnChoosingColor(std::move(so));
    // The colour popup is built above this folder; it is put away as the behaviour it is.
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (!ui) return;
    if (auto* popup = dynamic_cast<Engine::Behaviour*>(Engine::Object::Find(ui->chooseStencilColorsPop.id())))
        popup->gameObject()->SetActive(false);
}

// Recorded at each try, not at Done. OnConfirmAccessoryItem passes no id, so the last one tried is
// what counts.
void GamePlayController::OnChoosingAccessoryItem(int id) {
    accessoryData.id = id;
    if (AccessoryStation* station = accessory.Get()) station->OnChoosingAccessory(id);
}

void GamePlayController::OnConfirmAccessoryItem() {
    if (AccessoryStation* station = accessory.Get()) station->OnConfirmAccessory();
}

void GamePlayController::OnChoosingMarbleItem(int id) {
    MarbleStation* station = marble.Get();
    // The station may refuse the pattern. It is asked before anything is recorded, so a refusal
    // leaves marbleData, the popup and the request bubble as they were.
    if (!station || !station->OnChooseMarble(id)) return;
    marbleData.id = id;
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    // The popup's class lives with the station, above this module; its object is enough to hide it.
    if (auto* popup = ui ? dynamic_cast<Engine::Component*>(Engine::Object::Find(ui->chooseMarblePop.id())) : nullptr)
        popup->gameObject()->SetActive(false);
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->HideRequestBubble();
}

// A preview only: nothing goes into marbleData until OnChooseMarbleColor.
void GamePlayController::OnTryMarbleColor(Engine::Color color) {
    if (MarbleStation* station = marble.Get()) station->OnTryMarbleColor(color);
}

// Colours are appended in the order they are chosen. One that comes while the station is not
// waiting is dropped, as an extra entry would put the list out of step with the station.
void GamePlayController::OnChooseMarbleColor(Engine::Color color) {
    MarbleStation* station = marble.Get();
    if (!station || !station->IsWaitingForColor()) return;
    marbleData.colors.push_back(color);
    station->OnChooseMarbleColor(color);
}

void GamePlayController::SetMarkerColorNailPainting(Engine::Color color) {
    if (NailPaintingStation* station = nailPainting.Get()) station->SetMarkerColor(color);
}

void GamePlayController::OnCompleteNailPainting() {
    if (NailPaintingStation* station = nailPainting.Get()) station->OnComplete();
}

// The Finished state lets this through once per customer, so a repeated call cannot store her
// twice or start a second transition.
void GamePlayController::GameplayCompleted() {
    if (currentState == GamePlayState::Finished) return;
    currentState = GamePlayState::Finished;
    // With a finished hand to photograph, she is stored with her photograph (StoreServedWithPhotograph).
    if (!handResult.Get()) SaveData();
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    Engine::Ref<GamePlayController> self(this);
    // Runs behind the cover, when the controller may already be gone. HideAllGameplay has to come
    // before the result's Init, because it switches off the result stage as well.
    auto covered = [self] {
        GamePlayController* controller = self.Get();
        if (!controller) return;
        controller->HideAllGameplay();
        // The finished hand and the grading screen show the design from nailData, so the decoration
        // station that made it has nothing left to show; held until the whole gameplay goes, the
        // marble bowl's pictures stayed through both screens. The painting stays: the finished hand
        // shows the very canvas it drew into.
        controller->ReleaseUnchosenStations(NailOption::Painting);
        // The hand is hidden before its sprites are taken away, so it is not drawn bare.
        if (Engine::GameObject* handObject = controller->hand.Get()) {
            handObject->SetActive(false);
            ReleasePictures(*handObject);
        }
        if (const auto& interstitial = GameFlowHooks::Current().showInterstitial) interstitial();
        // Without a result stage the home screen opens, but only if no grading screen is bound; if
        // one is, nothing is opened from here.
        if (HandResultStage* result = controller->handResult.Get()) result->Init();
        else if (!CoreUI::SpawnBindings::IsBound(CoreUI::SpawnSlot::GradingScreenUI))
            if (CoreUI::UIManager* manager = CoreUI::UIManager::Instance()) manager->SpawnHomeScreenUI();
    };
    if (ui)
        ui->StartTransition(END_TRANSITION_SECONDS, covered);
    else
        covered();
}

// Her pay is known as soon as the design is: stored with her, so leaving before the grading screen
// pays it loses nothing.
void GamePlayController::StoreServedWithPhotograph(int photograph) {
    // A photograph that comes before the customer is finished is ignored, and so is a second one:
    // the first stored stays.
    if (currentState != GamePlayState::Finished || isServedStored) return;
    SaveData(photograph);
}

// Reached from GameplayCompleted when there is no result stage, otherwise from
// StoreServedWithPhotograph.
void GamePlayController::SaveData(int photograph) {
    GameController* game = GameController::Instance();
    if (!game || isServedStored) return;
    // Set before the saving, so one customer is stored and paid at most once until Init clears it.
    // With no game the method has already returned, and a later call can still store her.
    isServedStored = true;
    GradedDesign design{nailData, stencilData, accessoryData, marbleData};
    const bool met = RequestGrading::IsRequestMet(game->customerData.request, design);
    // A customer without data is paid as an ordinary one.
    const bool vip = game->customerData.so && game->customerData.so->isVip;
    game->SaveData(RequestGrading::BonusMoney(met, vip), photograph);
}

}  // namespace GamePlay
