/*
 * Runs the parlour between two customers. Init resets the view, loads the day's current customer,
 * fills in money, progress, hand markers and badges, then plays the last customer's exit or the
 * next one's entrance; delayed steps then bring up the request bubble and the buttons, and a press
 * leads through StartCustomer into the game. What outlives the screen is kept in GameController
 * and the database, while `starting` and `waitingAd` hold back repeated presses. The customer has
 * to be loaded before SetProgressIcon chooses a request, and that has to happen before ShowRequest
 * draws it. Callbacks of the screen that run later hold a Ref and check it first.
 */
#include "screens/home/HomeScreenUIController.h"

#include <algorithm>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/Config.h"
#include "core/data/CustomerDataSO.h"
#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/game/RequestChoice.h"
#include "core/sound/SoundManager.h"
#include "core/ui/AddressablesManager.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIGuideController.h"
#include "core/ui/UIManager.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestIcon.h"
#include "screens/widgets/ParlourView.h"
#include "screens/widgets/QuitQuestionController.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "shared/fx/SkeletonGraphicController.h"
#include "shared/util/Swallow.h"

namespace CoreUI {

using GamePlay::CustomerRequestType;

namespace {

DataCore::DataBaseManager* Db() { return DataCore::DataBaseManager::Instance(); }

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// The listener holds a Ref instead of a bare pointer, so a click that arrives after the screen is
// gone does nothing. A button the template leaves out is skipped.
void Bind(Engine::Button* button, Engine::Ref<HomeScreenUIController> self, void (HomeScreenUIController::*click)()) {
    if (!button) return;
    button->onClick().AddListener([self, click] {
        if (HomeScreenUIController* screen = self.Get()) (screen->*click)();
    });
}

// Null is accepted, so callers can pass template fields that may be unset. The whole game object
// is switched, not the component alone.
void Show(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
void Show(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A customer whose data asset is missing counts as an ordinary one, so the screen falls back to
// the start button instead of the VIP pair.
bool IsVip(const GameController& game) { return game.customerData.so && game.customerData.so->isVip; }

std::string SkinOf(const GamePlay::CustomerFullData& data) { return data.so ? data.so->skinName : std::string(); }

}  // namespace

// The listeners are added here and not in Init, which sets the screen up again at every opening
// and would add them a second time.
void HomeScreenUIController::Awake() {
    Engine::Ref<HomeScreenUIController> self(this);
    Bind(settingBtn, self, &HomeScreenUIController::OnClickSettingButton);
    Bind(startBtn, self, &HomeScreenUIController::OnClickStartButton);
    Bind(furnitureShopBtn, self, &HomeScreenUIController::OnClickFurnitureShopBtn);
    Bind(nailShopBtn, self, &HomeScreenUIController::OnClickNailShopBtn);
    Bind(toolShopBtn, self, &HomeScreenUIController::OnClickToolShopBtn);
    Bind(vipBtn, self, &HomeScreenUIController::OnClickVIPAdsButton);
    Bind(tksBtn, self, &HomeScreenUIController::OnClickThanksButton);
    Bind(hackcoinBtn, self, &HomeScreenUIController::OnClickHackCoinButton);
    Bind(hackdayBtn, self, &HomeScreenUIController::OnClickHackDayButton);
}

void HomeScreenUIController::Init() {
    // The parlour has no way back but out of the game: the back key asks whether to quit.
    Engine::BackKey::Raise(gameObject(), [] {
        UIManager* ui = UIManager::Instance();
        Engine::GameObject* question = ui ? ui->quitQuestionGO.Get() : nullptr;
        if (auto* popup = question ? question->GetComponent<QuitQuestionController>() : nullptr) popup->Show();
    });
    // StartCustomer leaves `starting` set, so without this reset a screen opened again would
    // ignore Start, VIP and Thanks.
    starting = false;
    waitingAd = false;
    LoadCurrentCustomer();
    if (guide) Show(guide, false);
    Show(hackcoinBtn, false);
    Show(hackdayBtn, false);
    Show(progressBar, false);
    // The guide lifts its target out of its place; every opening puts them back.
    if (furnitureShopBtn && buttonsTrans) furnitureShopBtn->transform()->SetParent(buttonsTrans, false);
    if (taptostartGO) taptostartGO->transform()->SetParent(transform(), false);

    // These two start hidden because their checks can return early, for example without a
    // database, and then leave the badge as it stands. The nail badge has no check and is simply
    // shown.
    Show(furnitureUpgrade, false);
    Show(toolUpgrade, false);
    Show(nailUpgrade, true);
    CheckToolUpgrade();
    CheckFurnitureUpgrade();

    // All the ways to answer the customer stay hidden until CheckVIPCustomer shows the ones that
    // fit her, so she cannot be started while she is still arriving.
    Show(taptostartGO, false);
    Show(startBtn, false);
    Show(vipBtn, false);
    Show(tksBtn, false);
    ShowMoney();
    // Besides the progress icon, this chooses the request of the customer loaded above; WalkIn
    // reads that request further down, so the call cannot move below CheckCustomerAnim.
    SetProgressIcon();
    SetHandsIcon();
    DataCore::DataBaseManager* db = Db();
    if (dayTxt && db) dayTxt->SetText("Day " + std::to_string(db->GetGameDay()));

    if (requestRect) Show(requestRect, false);
    ParkCustomer();
    if (customer) Show(customer, false);

    gameObject()->SetActive(true);
    // A served count of zero is taken as the start of the day, so openings between later customers
    // do not log it.
    if (db && db->GetCurrentCustomerToday() <= 0)
        if (HalcyraSDK::FirebaseManager* firebase = HalcyraSDK::FirebaseManager::Instance())
            firebase->LogStartDayEvent(db->GetGameDay());
    // Runs before the transition is told to finish, so the customer's position and animation are
    // already set when the cover lifts.
    CheckCustomerAnim();
    if (UIManager* ui = UIManager::Instance(); ui && ui->IsTransition())
        ui->FinishTransition(GameController::UNCOVER_SECONDS, {});
    // Relies on the guide having been hidden at the top: StartGuidingFurnitureBtn does nothing
    // while a guide is showing.
    if (db && DataCore::Tutorial::IsAt(*db, DataCore::TutorialStep::Furniture)) StartGuidingFurnitureBtn();
}

// Fills customerData.so from today's list and redraws the list at most once. If the redrawn list
// gives no asset either, the pointer stays null, which the rest of the screen reads as an ordinary
// customer with an empty skin name.
void HomeScreenUIController::LoadCurrentCustomer() {
    GameController* game = GameController::Instance();
    DataCore::DataBaseManager* db = Db();
    if (!game || !db) return;
    // A list that does not start with an id has said so already (-1); no asset is looked for then.
    const int id = db->GetCustomerIDToday();
    game->customerData.so = id > 0 ? GamePlay::DataAssets::LoadCustomerDataSO(id) : nullptr;
    if (game->customerData.so) return;
    // A list that names no customer we have (a damaged value, or one used up) is drawn again for
    // the day; the day and the customers already served stay as they were.
    Engine::Log::Warning(
        "HomeScreenUIController: today's customer list names no customer; a new one is drawn for day " +
        std::to_string(db->GetGameDay()));
    db->ResetListCustomerIDToday(db->GetGameDay());
    game->customerData.so = GamePlay::DataAssets::LoadCustomerDataSO(db->GetCustomerIDToday());
}

// --- the customer ---

void HomeScreenUIController::MoveCustomer(float y) {
    if (!customer) return;
    // Sets x to 0 along with y, so a sideways offset from the template does not survive. A
    // transform that is no RectTransform is left where it is.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(customer->transform())) rect->SetAnchoredPosition({0, y});
}

void HomeScreenUIController::ParkCustomer() { MoveCustomer(PARKED_Y); }

// A Ref only tells that the screen still exists. This tells whether it is still the one UIManager
// holds, so the delayed steps of a replaced screen are dropped and do not disturb the new one.
bool HomeScreenUIController::IsCurrentScreen() const {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->homeScrUI.Get() == this;
}

void HomeScreenUIController::WalkIn() {
    GameController* game = GameController::Instance();
    if (!game) return;
    if (customer) {
        customer->SetSkin(SkinOf(game->customerData));
        customer->PlayAnimationNoLoop("In", 0);
    }
    // Parked until two frames after "In" has started, so her first pose is never seen.
    Engine::Ref<HomeScreenUIController> self(this);
    StartDelayAction(2, [self] {
        HomeScreenUIController* screen = self.Get();
        if (screen && screen->IsCurrentScreen()) screen->MoveCustomer(0);
    });
    // A VIP gets a bubble without a request id, since hers shows the unlock-all sprite. A customer
    // with neither gets no bubble, but CheckVIPCustomer still runs, so the buttons appear and the
    // game can go on.
    if (game->customerData.request.id >= 1 || IsVip(*game)) ShowRequest();
    CheckVIPCustomer();
}

void HomeScreenUIController::CheckCustomerAnim() {
    GameController* game = GameController::Instance();
    if (!game) return;
    // No previous customer means nobody has to leave, so the entrance starts at once. Otherwise
    // the exit plays first and the entrance waits OUT_SECONDS for it.
    if (!game->prevCustomerData.so) {
        WalkIn();
        return;
    }
    MoveCustomer(0);
    if (customer) {
        customer->SetSkin(SkinOf(game->prevCustomerData));
        customer->PlayAnimationNoLoop("Out", 0);
    }
    // Cleared as soon as the exit begins, so that a screen opened again during those seconds goes
    // straight to the entrance and does not play the exit twice.
    game->prevCustomerData.so = nullptr;
    Engine::Ref<HomeScreenUIController> self(this);
    StartDelayAction(OUT_SECONDS, [self] {
        HomeScreenUIController* screen = self.Get();
        if (!screen || !screen->IsCurrentScreen()) return;
        if (screen->customer) {
            screen->customer->ResetAnim();
            Show(screen->customer, false);
        }
        // The exit played at y 0, and WalkIn counts on a parked customer: without this the
        // newcomer's first pose would stand in view for two frames.
        screen->ParkCustomer();
        screen->WalkIn();
    });
}

// The customer is looked at when the delay ends, not when it is started, so the buttons match
// whoever is current by then.
void HomeScreenUIController::CheckVIPCustomer() {
    Engine::Ref<HomeScreenUIController> self(this);
    StartDelayAction(BUTTONS_DELAY, [self] {
        HomeScreenUIController* screen = self.Get();
        GameController* game = GameController::Instance();
        if (!screen || !game || !screen->IsCurrentScreen()) return;
        if (IsVip(*game)) {
            Show(screen->vipBtn, true);
            Show(screen->tksBtn, true);
            return;
        }
        Show(screen->taptostartGO, true);
        Show(screen->startBtn, true);
        // The pointer for this step starts here and not in Init because its target, the
        // tap-to-start object, has only just been shown.
        if (const DataCore::DataBaseManager* db = Db();
            db && DataCore::Tutorial::IsAt(*db, DataCore::TutorialStep::NextCustomer))
            screen->StartGuidingTapStart();
    });
}

void HomeScreenUIController::ShowRequest() {
    GameController* game = GameController::Instance();
    if (!game || !requestRect) return;
    // A pop still running from an earlier request would go on scaling the bubble and undo the zero
    // scale set below.
    Engine::Tween::Kill(requestRect);
    // Only a stencil request turns this background on, so it is turned off first; otherwise it
    // would stay behind the next customer's icon.
    if (requestBg) Show(requestBg, false);
    Engine::RectTransform* iconRect = requestIcon ? requestIcon->rectTransform() : nullptr;
    auto layout = [&](Engine::Vec2 bubblePos, Engine::Vec2 bubbleSize, Engine::Vec2 iconPos, Engine::Vec2 iconSize) {
        requestRect->SetAnchoredPosition(bubblePos);
        requestRect->SetSizeDelta(bubbleSize);
        if (iconRect) {
            iconRect->SetAnchoredPosition(iconPos);
            iconRect->SetSizeDelta(iconSize);
        }
    };
    // The ordinary requests share this bubble and differ only in the icon's offset and size. The
    // VIP bubble has its own, wider and lower: 305 by 200 against 281 by 237.
    const Engine::Vec2 bubblePos{-195, 152}, bubbleSize{281, 237};
    const GamePlay::CustomerRequestData request = game->customerData.request;
    if (IsVip(*game)) {
        layout({-180, 152}, {305, 200}, {-22, -3}, {210, 102});
        if (requestIcon) requestIcon->SetSprite(unlockAllSp);
    } else {
        switch (request.type) {
            case CustomerRequestType::Shape: layout(bubblePos, bubbleSize, {-14, 14}, {210, 210}); break;
            case CustomerRequestType::Color: layout(bubblePos, bubbleSize, {-23, 0}, {230, 230}); break;
            case CustomerRequestType::Stencil:
                layout(bubblePos, bubbleSize, {-23, 0}, {200, 200});
                if (requestBg) Show(requestBg, true);
                break;
            case CustomerRequestType::Accessory: layout(bubblePos, bubbleSize, {-23, 0}, {210, 210}); break;
            case CustomerRequestType::Marble: layout(bubblePos, bubbleSize, {-23, 0}, {185, 185}); break;
            // No layout is applied, so the bubble keeps the place and size it last had.
            case CustomerRequestType::None: break;
        }
        RequestIcon::Load(request, requestIcon);
    }
    // At zero width and height the bubble can be active without being seen; it appears when the
    // delayed tween below scales it up.
    requestRect->SetLocalScale({0, 0, 1});
    Show(requestRect, true);
    // The pop waits on the manager rather than on this screen, and finds the bubble by its handle.
    Engine::Ref<Engine::RectTransform> bubble(requestRect);
    if (UIManager* ui = UIManager::Instance())
        ui->StartDelayAction(BUBBLE_DELAY, [bubble] {
            Engine::RectTransform* rect = bubble.Get();
            if (!rect) return;
            PlaySound("Close_UI");
            Engine::Tween::Scale(rect, BUBBLE_SCALE, BUBBLE_POP_SECONDS);
        });
}

// --- progress, markers, badges, money ---

void HomeScreenUIController::SetProgressIcon() {
    GameController* game = GameController::Instance();
    DataCore::DataBaseManager* db = Db();
    if (!game || !db) return;
    // Emptied first, so that when nothing is left to unlock no icon or value of an earlier target
    // remains.
    game->lastProgressData = {};
    const int day = db->GetGameDay();
    const RequestChoice::Candidates candidates = RequestChoice::ScanContent(day, *db);

    int shapeDay = -1, powderDay = -1;
    // Only the first locked entry of each list is considered. -1 stands for none and fails the > 0
    // tests below, so no asset is loaded for it.
    const int shapeId = candidates.lockedShapes.empty() ? -1 : candidates.lockedShapes.front();
    const int powderId = candidates.lockedPowders.empty() ? -1 : candidates.lockedPowders.front();
    if (shapeId > 0)
        if (const auto shape = GamePlay::DataAssets::LoadNailDataSO(shapeId)) shapeDay = shape->dayUnlock;
    if (powderId > 0)
        if (const auto powder = GamePlay::DataAssets::LoadColorDataSO(GamePlay::ColorFamily::PowderNormal, powderId))
            powderDay = powder->dayUnlock;
    // The earlier unlock wins and a tie goes to the shape: days 5 and 5 pick the shape, shape 7
    // against powder 5 picks the powder. A shape with no powder left (-1) also wins.
    const bool shapeNext = shapeDay > 0 && (powderDay <= 0 || shapeDay <= powderDay);
    if (shapeNext) {
        SetShapeProgressIcon(shapeId);
        SetProgressValue(shapeDay);
    } else if (powderDay > 0) {
        SetPowderProgressIcon(powderId);
        SetProgressValue(powderDay);
    } else {
        Show(progressBar, false);
    }

    // A failed choice keeps the request the customer had.
    Swallow::Run("choosing the customer's request", [&] { RequestChoice::ChooseRequest(*game, *db, candidates); });
}

void HomeScreenUIController::SetShapeProgressIcon(int shapeId) {
    GameController* game = GameController::Instance();
    if (!game) return;
    // The type is recorded before the icon is checked, so it is known even on a screen without a
    // progress icon. The path follows only in the load's callback.
    game->lastProgressData.type = CustomerRequestType::Shape;
    if (!progressIcon) return;
    progressIcon->rectTransform()->SetAnchoredPosition({5, 13});
    progressIcon->rectTransform()->SetSizeDelta({180, 180});
    const std::string path = "ShapeRequestIcons/" + std::to_string(shapeId) + ".png";
    Engine::Ref<HomeScreenUIController> self(this);
    game->LoadImageStreamingAssets(progressIcon, path, [self, path] {
        HomeScreenUIController* screen = self.Get();
        if (!screen) return;
        Show(screen->progressBar, true);
        if (GameController* g = GameController::Instance()) g->lastProgressData.icon = path;
    });
}

void HomeScreenUIController::SetPowderProgressIcon(int powderId) {
    GameController* game = GameController::Instance();
    if (!game || !progressIcon) return;
    progressIcon->rectTransform()->SetAnchoredPosition({3, 3});
    progressIcon->rectTransform()->SetSizeDelta({160, 160});
    const std::string path = "ColorIcons/Powders/Normal/" + std::to_string(powderId) + "/Icon.png";
    Engine::Ref<HomeScreenUIController> self(this);
    // Path and type are recorded together in the callback, so until it runs lastProgressData keeps
    // the type it was reset to, unlike with a shape.
    game->LoadImageStreamingAssets(progressIcon, path, [self, path] {
        HomeScreenUIController* screen = self.Get();
        if (!screen) return;
        Show(screen->progressBar, true);
        if (GameController* g = GameController::Instance()) {
            g->lastProgressData.icon = path;
            g->lastProgressData.type = CustomerRequestType::Color;
        }
    });
}

// The share is today's served customers over all those due from today up to, but not including,
// the target day. With day 3, target 5, and 4 and 5 customers on days 3 and 4, three served give 3
// / 9, about 0.33. A target of today or earlier adds up no customers and gives 0 instead of a
// division by zero.
void HomeScreenUIController::SetProgressValue(int targetDay) {
    const DataCore::DataBaseManager* db = Db();
    if (!db) return;
    int customers = 0;
    for (int day = db->GetGameDay(); day < targetDay; ++day) customers += GameController::GetAmountCustomerByDay(day);
    const float value = customers > 0 ? static_cast<float>(db->GetCurrentCustomerToday()) / customers : 0.0f;
    SetProgressValue(value, false, {});
}

void HomeScreenUIController::SetProgressValue(float value, bool isSliding, CallBack act) {
    if (progressBar) {
        progressBar->SetProgress(value, isSliding, std::move(act));
        Show(progressBar, true);
    }
    // Stored even when the screen has no bar, because the value is kept in GameController and not
    // in the widget.
    if (GameController* game = GameController::Instance()) game->lastProgressData.value = value;
}

// Slots count from 0. With 2 served out of 4 today and five markers, slots 0 and 1 show the
// completed hand, 2 and 3 the one in progress, and slot 4 is hidden. Markers beyond the day's
// number still get a sprite.
void HomeScreenUIController::SetHandsIcon() {
    const DataCore::DataBaseManager* db = Db();
    if (!db) return;
    const int served = db->GetCurrentCustomerToday();
    const int today = GameController::GetAmountCustomerByDay(db->GetGameDay());
    for (std::size_t k = 0; k < hands.size(); ++k) {
        Engine::UIImage* marker = hands[k];
        if (!marker) continue;
        const int slot = static_cast<int>(k);
        marker->SetSprite(slot < served ? completedHand : inprogressHand);
        Show(marker, slot < today);
    }
}

void HomeScreenUIController::CheckToolUpgrade() {
    const DataCore::DataBaseManager* db = Db();
    if (!db || !toolUpgrade) return;
    const int day = db->GetGameDay();
    auto available = [&](int id) {
        // Ids start at 1 and the table at 0. An id of 0 would wrap to a huge index and be turned
        // away by the bounds check, like an id past the end.
        const std::size_t k = static_cast<std::size_t>(id - 1);
        if (k >= db->toolDayUnlocks.size()) return false;
        const int unlockDay = db->toolDayUnlocks[k];
        // An unlock day of 0 or less means the tool is not on offer at all: on day 6, a tool with
        // day 4 is available and one with day 0 is not.
        return unlockDay > 0 && day >= unlockDay;
    };
    // One tool that is available but not unlocked is enough, so the flag sits in all three loop
    // conditions and ends the search at the first hit. Forms, files and drills with the same id
    // share one unlock day.
    bool waiting = false;
    for (int id = 1; id <= CONFIG::AMOUNT_FORM && !waiting; ++id)
        waiting = available(id) && db->GetUnlockedForm(id) == 0;
    for (int id = 1; id <= CONFIG::AMOUNT_FILE && !waiting; ++id)
        waiting = available(id) && db->GetUnlockedFile(id) == 0;
    for (int id = 1; id <= CONFIG::AMOUNT_DRILL && !waiting; ++id)
        waiting = available(id) && db->GetUnlockedDrill(id) == 0;
    Show(toolUpgrade, waiting);
}

void HomeScreenUIController::CheckFurnitureUpgrade() {
    const DataCore::DataBaseManager* db = Db();
    if (!db) return;
    Swallow::Run("the furniture badge", [&] {
        if (!parlour) return;
        // A level past the pictures reads as the last picture's level from here on.
        const ParlourLook look = parlour->ShowStored();
        const int wall = look.wall, floor = look.floor;
        const int interior = db->GetFurnitureInteriorId();
        // Without a valid wall or floor level the badge is left as it was, which after Init means
        // hidden.
        if (wall < 0 || floor < 0) return;
        const int money = db->GetMoney();
        // Asks whether the next level exists and can be paid for. With four costs, level 2 looks
        // at costs[3], while level 3 is the last and gives false. The size is cast to int before 1
        // is taken away, so an empty list gives -1 and not a huge unsigned number.
        auto affordable = [money](const auto& costs, int level) {
            return level >= 0 && level < static_cast<int>(costs.size()) - 1 &&
                   money >= costs[static_cast<std::size_t>(level + 1)];
        };
        Show(furnitureUpgrade, affordable(db->wallCosts, wall) || affordable(db->floorCosts, floor) ||
                                   affordable(db->interiorCosts, interior));
    });
}

// The text does not follow the database by itself, so code here that changes the money has to call
// this afterwards.
void HomeScreenUIController::ShowMoney() {
    const DataCore::DataBaseManager* db = Db();
    if (moneyTxt && db) moneyTxt->SetText(std::to_string(db->GetMoney()));
}

// --- the tutorial pointer ---

bool HomeScreenUIController::IsGuideShowing() const { return guide && guide->gameObject()->activeSelf(); }

void HomeScreenUIController::StartGuidingFurnitureBtn() {
    // A guide already showing is left alone. Starting it moves the button under the guide, which
    // is why Init puts the button back among the others.
    if (!guide || !furnitureShopBtn || IsGuideShowing()) return;
    guide->StartGuiding(furnitureShopBtn->gameObject(), {355, -589}, {293, -515}, 135, GUIDE_SECONDS, true);
}

void HomeScreenUIController::StartGuidingTapStart() {
    if (!guide || !taptostartGO || IsGuideShowing()) return;
    guide->StartGuiding(taptostartGO, {-156, 200}, {-78, 285}, 45, GUIDE_SECONDS, false);
}

// --- buttons ---

void HomeScreenUIController::OnClickSettingButton() {
    PlaySound("UI");
    OpenOrNotice(static_cast<int>(SpawnSlot::SettingsPopup), "Settings are coming soon!", [] {
        if (UIManager* ui = UIManager::Instance()) ui->SpawnSettingsPopup();
    });
}

void HomeScreenUIController::StartCustomer() {
    // Set before the game is touched, so a further press on Start, VIP or Thanks returns at once.
    starting = true;
    GameController* game = GameController::Instance();
    DataCore::DataBaseManager* db = Db();
    if (!game || !db) return;
    // Read before the game starts, so the logged number does not depend on what the calls below do
    // to the count. It is the customer's place in the day: with 2 served, 3 is logged.
    const int count = db->GetCurrentCustomerToday();
    game->Play();
    game->CustomerRequestCompleted();
    if (HalcyraSDK::FirebaseManager* firebase = HalcyraSDK::FirebaseManager::Instance())
        firebase->LogCustomerStartEvent(count + 1, db->GetGameDay());
}

void HomeScreenUIController::OnClickStartButton() {
    if (starting) return;
    PlaySound("UI");
    Show(startBtn, false);
    StartCustomer();
    // The tutorial moves on only if its pointer was showing, so an ordinary start does not advance
    // it. IsGuideShowing also vouches that `guide` is not null here.
    if (IsGuideShowing()) {
        guide->cancelEvent.Invoke();
        if (DataCore::DataBaseManager* db = Db())
            DataCore::Tutorial::Advance(*db, DataCore::TutorialStep::NextCustomer);
    }
}

void HomeScreenUIController::OnClickFurnitureShopBtn() {
    PlaySound("UI");
    // Done before the shop is spawned, so the tutorial step is already behind the player when the
    // shop opens.
    if (IsGuideShowing()) {
        if (DataCore::DataBaseManager* db = Db()) DataCore::Tutorial::Advance(*db, DataCore::TutorialStep::Furniture);
        guide->cancelEvent.Invoke();
    }
    if (UIManager* ui = UIManager::Instance()) ui->SpawnFurnitureShopScreen(false);
}

void HomeScreenUIController::OnClickNailShopBtn() {
    PlaySound("UI");
    OpenOrNotice(static_cast<int>(SpawnSlot::NailShopScreen), "The nail shop and your collection open soon!", [] {
        if (UIManager* ui = UIManager::Instance()) ui->SpawnNailShopScreen();
    });
}

void HomeScreenUIController::OnClickToolShopBtn() {
    PlaySound("UI");
    OpenOrNotice(static_cast<int>(SpawnSlot::ToolShopScreen), "The tool shop opens soon!", [] {
        if (UIManager* ui = UIManager::Instance()) ui->SpawnToolShopScreen();
    });
}

// Opens the screen only if its slot has been bound, and otherwise shows the notice. The slot
// arrives as an int and is cast back, so callers have to pass a SpawnSlot value.
void HomeScreenUIController::OpenOrNotice(int slot, const std::string& notice, const CallBack& open) {
    if (SpawnBindings::IsBound(static_cast<SpawnSlot>(slot))) {
        open();
        return;
    }
    ShowNotice(notice);
}

void HomeScreenUIController::ShowNotice(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowNotice(text, NOTICE_SECONDS);
}

void HomeScreenUIController::OnClickVIPAdsButton() {
    if (starting || waitingAd) return;
    PlaySound("UI");
    HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance();
    if (!mediation) return;
    // One tap asks for one advertisement; its answer may come frames later, or at once.
    waitingAd = true;
    Engine::Ref<HomeScreenUIController> self(this);
    // The flag is set before this call because the answer may come inside it; set afterwards, it
    // would stay true with no answer left to clear it.
    mediation->ShowRewarded([self](bool earned) {
        HomeScreenUIController* screen = self.Get();
        if (!screen) return;
        // Cleared for a refusal as well, so the player can ask again or send the customer away.
        screen->waitingAd = false;
        if (earned) screen->OnClickVIPButton();
    });
}

void HomeScreenUIController::OnClickVIPButton() {
    // Checked again because the advertisement's answer can arrive long after the press that asked
    // for it.
    if (starting) return;
    Show(vipBtn, false);
    Show(tksBtn, false);
    StartCustomer();
}

void HomeScreenUIController::OnClickThanksButton() {
    // While an advertisement is awaited the customer cannot be sent away; otherwise its reward
    // would start the one who came after her.
    if (starting || waitingAd) return;
    PlaySound("Close_UI");
    GameController* game = GameController::Instance();
    DataCore::DataBaseManager* db = Db();
    if (!game || !db) return;
    if (requestRect) {
        Engine::Tween::Kill(requestRect);
        Show(requestRect, false);
    }
    Show(vipBtn, false);
    Show(tksBtn, false);
    // The order matters from here on. She is kept as the previous customer before
    // LoadCurrentCustomer overwrites her, and the list is popped first so that the load finds the
    // next id. SetProgressIcon then chooses the newcomer's request, and CheckCustomerAnim plays
    // one out and the other in. The served count is not changed.
    game->prevCustomerData = {game->customerData.so, game->customerData.request};
    db->PopListCustomerIDToday();
    LoadCurrentCustomer();
    SetProgressIcon();
    CheckCustomerAnim();
}

void HomeScreenUIController::OnClickHackCoinButton() {
    PlaySound("UI");
    if (DataCore::DataBaseManager* db = Db()) db->SetMoney(db->GetMoney() + HACK_COINS);
    ShowMoney();
}

void HomeScreenUIController::OnClickHackDayButton() {
    PlaySound("UI");
    DataCore::DataBaseManager* db = Db();
    if (!db) return;
    // Kept before the day is raised, so the event at the end names the day that was finished and
    // not the new one.
    const int day = db->GetGameDay();
    db->SetGameDay(DataCore::DataBaseManager::Incremented(day));
    db->SetCurrentCustomerToday(0);
    db->ResetListCustomerIDToday(DataCore::DataBaseManager::Incremented(day));
    if (GameController* game = GameController::Instance()) game->isLastCustomerToday = false;
    if (HalcyraSDK::FirebaseManager* firebase = HalcyraSDK::FirebaseManager::Instance()) firebase->LogEndDayEvent(day);
    if (AddressablesManager* manager = AddressablesManager::Instance()) manager->ReleaseAllScreenUI();
    // The wait runs on UIManager and captures nothing of this screen, as the screens have just
    // been released and a task of this one could not be relied on to finish.
    if (UIManager* ui = UIManager::Instance())
        ui->StartDelayAction(2, [] {
            if (UIManager* manager = UIManager::Instance()) manager->SpawnHomeScreenUI();
        });
}

// --- delays ---

void HomeScreenUIController::StartDelayAction(float time, CallBack act) {
    // The type of the first argument picks the overload: 2 means two frames, 2.0f two seconds. At
    // zero or below the action runs at once, before the call returns, so callers cannot count on
    // it being later.
    if (!act) return;
    if (time <= 0) {
        act();
        return;
    }
    StartTask(DelayByTime(time, std::move(act)));
}

void HomeScreenUIController::StartDelayAction(int frame, CallBack act) {
    if (!act) return;
    if (frame <= 0) {
        act();
        return;
    }
    StartTask(DelayByFrame(frame, std::move(act)));
}

// The action is taken by value so that the coroutine owns it: the caller's copy is gone by the
// time the wait is over.
Engine::Task HomeScreenUIController::DelayByTime(float time, CallBack act) {
    co_await Engine::Wait::Seconds(time);
    if (act) act();
}

Engine::Task HomeScreenUIController::DelayByFrame(int frame, CallBack act) {
    for (int i = 0; i < frame; ++i) co_await Engine::Wait::EndOfFrame();
    if (act) act();
}

ScreenView HomeScreenUIController::View() const {
    ScreenView view;
    view.name = "HomeScreen";
    view.buttons = {
        ButtonView::Of("StartButton", startBtn),
        ButtonView::Of("VipButton", vipBtn),
        ButtonView::Of("ThanksButton", tksBtn),
        ButtonView::Of("TopBar/SettingsButton", settingBtn),
        ButtonView::Of("Buttons/FurnitureShopButton", furnitureShopBtn),
        ButtonView::Of("Buttons/NailShopButton", nailShopBtn),
        ButtonView::Of("Buttons/ToolShopButton", toolShopBtn),
    };
    // A button being there is not enough, it has to be usable. `starting` is tested first below,
    // so a customer under way is reported as such even if a button still shows.
    const bool asking = view.FirstUsable({"StartButton", "VipButton", "ThanksButton"}) != nullptr;
    view.phase = starting ? "starting" : asking ? "waiting for the player" : "customer arriving";
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    const GameController* game = GameController::Instance();
    // The same guide also points at tap-to-start, so its being visible does not tell which step is
    // running. The furniture button sitting under the guide does.
    const bool guidingToFurniture = IsGuideShowing() && furnitureShopBtn && guide &&
                                    furnitureShopBtn->transform()->parent() == guide->transform();
    view.figures = {{"day", db ? db->GetGameDay() : 0},
                    {"vip", game && IsVip(*game) ? 1 : 0},
                    {"furniture badge", furnitureUpgrade && furnitureUpgrade->activeInHierarchy() ? 1 : 0},
                    {"guiding to furniture", guidingToFurniture ? 1 : 0}};
    return view;
}

}  // namespace CoreUI
