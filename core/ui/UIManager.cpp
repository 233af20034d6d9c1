/*
 * Opens screens and popups by slot, runs the transition cover, loading screen, guide text and
 * notices, and connects the game flow to them. A spawn goes to AddressablesManager with a
 * completion callback, which usually initialises the new instance through SpawnBindings and, where
 * the slot's rule asks, reloads the banner. Awake puts the scene into its starting state and
 * installs the flow hooks; Start then waits two frames before choosing the home screen or the
 * game. Scene objects are reached through references tested before use, so a scene without one
 * skips that part.
 */
#include "core/ui/UIManager.h"

#include <algorithm>
#include <cctype>

#include "core/data/CustomerRequestType.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/game/GameFlowHooks.h"
#include "core/sound/SoundManager.h"
#include "core/ui/AddressablesManager.h"
#include "core/ui/BannerHook.h"
#include "core/ui/LoadingScreenBase.h"
#include "core/ui/NoticePanel.h"
#include "core/ui/TransitionUI.h"
#include "engine/base/Screen.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace CoreUI {

namespace {
std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127. Text is converted byte by byte, so the length stays
    // the same.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The completion step every screen and popup shares: initialise the live instance, when there is
// one, and let the banner reload.
std::function<void()> InitThenReload(SpawnSlot slot, std::any args) {
    // args is moved into the callback because completion may run after the spawning call has
    // returned. Presence is tested at completion, so an instance released in the meantime gets
    // neither its init nor a banner reload.
    return [slot, args = std::move(args)] {
        if (!SpawnBindings::IsPresent(slot)) return;
        SpawnBindings::RunInit(slot, args);
        if (RuleOf(slot).reloadsBanner) BannerHook::ReloadBanner();
    };
}
}  // namespace

// The hooks are shared by all managers and start empty, so callers test each one before calling
// it.
UIManager::DragPadHooks& UIManager::DragPad() {
    static DragPadHooks hooks;
    return hooks;
}

void UIManager::Awake() {
    HSingleton<UIManager>::Awake();
    ShowLoading();
    // The game follows one finger, and paces itself at 60 frames a second rather than the display.
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Time::SetVSyncCount(0);
    Engine::Time::SetTargetFrameRate(60);
    MultiScreenUI();
    if (Engine::GameObject* notice = noadsGO.Get()) notice->SetActive(false);
    if (NoticePanel* notice = noticePanel.Get()) notice->Hide();
    if (TransitionUI* cover = transitionUI.Get()) cover->gameObject()->SetActive(false);
    HideGuide();
    HideDragger();
    // A second manager that is not the current instance leaves the hooks alone; OnDestroy makes
    // the same test before clearing them.
    if (Instance() == this) InstallGameFlowHooks();
}

void UIManager::Start() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) {
        sound->StopAllSound("");
        sound->PlayMusic("BGM", true, 1, -1);
    }
    // The int literal selects the frame overload: routing happens after two end-of-frame waits,
    // whereas 2.0f would mean two seconds.
    StartDelayAction(2, [] {
        if (UIManager* manager = UIManager::Instance()) manager->RouteAtStart();
    });
}

void UIManager::OnDestroy() {
    if (Instance() != this) return;
    // Starting from a copy of the current hooks and emptying just the ones InstallGameFlowHooks
    // sets keeps those that others installed.
    GameFlowHooks hooks = GameFlowHooks::Current();
    hooks.startTransition = {};
    hooks.finishTransition = {};
    hooks.spawnGamePlay = {};
    hooks.spawnGameScreenUI = {};
    hooks.isGameScreenPresent = {};
    GameFlowHooks::Install(std::move(hooks));
}

void UIManager::RouteAtStart() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // Without a database the tutorial counts as not done, so the game is played directly instead
    // of opening the home screen.
    if (db && DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer)) {
        SpawnHomeScreenUI();
    } else if (GameController* game = GameController::Instance()) {
        game->Play();
    }
}

void UIManager::InstallGameFlowHooks() {
    // The day flow's other hooks (analytics) belong to others: keep them.
    GameFlowHooks hooks = GameFlowHooks::Current();
    // The hooks capture nothing and look the manager up on each call, so they never hold a pointer
    // to a destroyed one.
    hooks.startTransition = [](float duration, std::function<void()> onCovered) {
        if (UIManager* manager = UIManager::Instance()) manager->StartTransition(duration, std::move(onCovered));
    };
    hooks.finishTransition = [](float duration) {
        if (UIManager* manager = UIManager::Instance()) manager->FinishTransition(duration, {});
    };
    hooks.spawnGamePlay = [] {
        if (UIManager* manager = UIManager::Instance()) manager->SpawnGamePlay();
    };
    hooks.spawnGameScreenUI = [](int steps) {
        if (UIManager* manager = UIManager::Instance()) manager->SpawnGameScreenUI(steps);
    };
    hooks.isGameScreenPresent = [] { return SpawnBindings::IsPresent(SpawnSlot::GameScreenUI); };
    GameFlowHooks::Install(std::move(hooks));
}

// --- spawning ---

void UIManager::SpawnScreen(SpawnSlot slot, std::any args) {
    if (AddressablesManager* manager = AddressablesManager::Instance())
        manager->Spawn(slot, InitThenReload(slot, std::move(args)));
}

void UIManager::SpawnGamePlay() {
    // Goes straight to RunInit without the shared completion step; the GamePlay row has
    // reloadsBanner false, so there is no banner to reload.
    if (AddressablesManager* manager = AddressablesManager::Instance())
        manager->SpawnGamePlayController([] { SpawnBindings::RunInit(SpawnSlot::GamePlay, {}); });
}

void UIManager::SpawnNailPolishPopup() {
    AddressablesManager* manager = AddressablesManager::Instance();
    if (!manager) return;
    manager->SpawnNailPolishPopup([] {
        // InitThenReload only builds the callback; the trailing parentheses run it here, so the
        // popup is initialised before the request is looked at.
        InitThenReload(SpawnSlot::NailPolishPopup, {})();
        // A shape request is pointed out again once the popup has zoomed in.
        GameController* game = GameController::Instance();
        if (!game || game->customerData.request.type != GamePlay::CustomerRequestType::Shape) return;
        if (UIManager* ui = UIManager::Instance())
            ui->StartDelayAction(REQUEST_BUBBLE_DELAY, [] {
                // The game screen may be gone when the delay ends; RunAction then has nothing to
                // run and returns false.
                SpawnBindings::RunAction(SpawnSlot::GameScreenUI, "CheckAndShowRequestBubble");
            });
    });
}

void UIManager::SpawnChooseNailOptionPopup() { SpawnScreen(SpawnSlot::ChooseNailOptionPopup, {}); }
void UIManager::SpawnChoosePaintColorsPopup() { SpawnScreen(SpawnSlot::ChoosePaintColorsPopup, {}); }
void UIManager::SpawnStencilsPopup() { SpawnScreen(SpawnSlot::StencilsPopup, {}); }
void UIManager::SpawnChooseStencilColorsPopup() { SpawnScreen(SpawnSlot::ChooseStencilColorsPopup, {}); }
void UIManager::SpawnChooseAccessoriesPopup() { SpawnScreen(SpawnSlot::ChooseAccessoriesPopup, {}); }
void UIManager::SpawnChooseMarblePopup() { SpawnScreen(SpawnSlot::ChooseMarblePopup, {}); }
void UIManager::SpawnChooseMarbleColorsPopup() { SpawnScreen(SpawnSlot::ChooseMarbleColorsPopup, {}); }
void UIManager::SpawnSettingsPopup() { SpawnScreen(SpawnSlot::SettingsPopup, {}); }
void UIManager::SpawnRateView() { SpawnScreen(SpawnSlot::RateView, {}); }
// amountStep travels in the std::any as an int. The slot's init must take the same type, or the
// any_cast in SpawnBindings::Call throws; the same holds for the int and bool arguments of the
// other spawns.
void UIManager::SpawnGameScreenUI(int amountStep) { SpawnScreen(SpawnSlot::GameScreenUI, amountStep); }

void UIManager::SpawnHomeScreenUI() {
    AddressablesManager* manager = AddressablesManager::Instance();
    if (!manager) return;
    manager->SpawnHomeScreenUI([] {
        // While start-up is still loading the home screen waits, hidden: the loading screen
        // initialises it when it goes.
        UIManager* ui = UIManager::Instance();
        if (ui && ui->IsLoading()) return;
        InitThenReload(SpawnSlot::HomeScreenUI, {})();
    });
}

void UIManager::SpawnGradingScreenUI() { SpawnScreen(SpawnSlot::GradingScreenUI, {}); }
void UIManager::SpawnLuckyWheelScreen() { SpawnScreen(SpawnSlot::LuckyWheelScreen, {}); }
void UIManager::SpawnLuckyCoinScreen(int amount) { SpawnScreen(SpawnSlot::LuckyCoinScreen, amount); }
void UIManager::SpawnFurnitureShopScreen(bool isNewDay) { SpawnScreen(SpawnSlot::FurnitureShopScreen, isNewDay); }
void UIManager::SpawnToolShopScreen() { SpawnScreen(SpawnSlot::ToolShopScreen, {}); }
void UIManager::SpawnNailShopScreen() { SpawnScreen(SpawnSlot::NailShopScreen, {}); }

// --- delays ---

void UIManager::StartDelayAction(float time, CallBack act) {
    if (!act) return;
    // A zero or negative delay runs act before this call returns, so callers must be ready for it
    // to happen inside the call.
    if (time <= 0) {
        act();
        return;
    }
    StartTask(DelayActionAfterXSeconds(time, std::move(act)));
}

void UIManager::StartDelayAction(int frame, CallBack act) {
    if (!act) return;
    if (frame <= 0) {
        act();
        return;
    }
    StartTask(DelayActionAfterXFrame(frame, std::move(act)));
}

// The parameters are taken by value because the coroutine keeps its own copies across the wait; a
// reference could dangle by the time act runs.
Engine::Task UIManager::DelayActionAfterXSeconds(float time, CallBack act) {
    if (time > 0) co_await Engine::Wait::Seconds(time);
    if (act) act();
}

Engine::Task UIManager::DelayActionAfterXFrame(int frame, CallBack act) {
    // With frame 2 the loop suspends twice, and act runs as the second wait ends.
    for (int i = 0; i < frame; ++i) co_await Engine::Wait::EndOfFrame();
    if (act) act();
}

// --- transition cover ---

void UIManager::StartTransition(float duration, CallBack act) {
    if (TransitionUI* cover = transitionUI.Get()) {
        cover->StartTransition(duration, std::move(act));
    } else if (act) {
        // No cover in this scene: the flow behind it still has to move on.
        act();
    }
}

void UIManager::FinishTransition(float duration, CallBack act) {
    // Without a cover act is not run, just as the cover itself ignores the call while hidden, so
    // nothing essential should depend on it.
    if (TransitionUI* cover = transitionUI.Get()) cover->FinishTransition(duration, std::move(act));
}

bool UIManager::IsTransition() const {
    const TransitionUI* cover = transitionUI.Get();
    // The cover stays active from the start of StartTransition until its fade out ends, so this is
    // also true while the screen is fully covered and waiting.
    return cover && cover->gameObject()->activeSelf();
}

// --- loading screen ---

void UIManager::ShowLoading() {
    if (LoadingScreenBase* screen = loading.Get()) screen->Show();
}

void UIManager::HideLoadingImmediately(bool waitMinTime) {
    LoadingScreenBase* screen = loading.Get();
    if (screen && screen->gameObject()->activeInHierarchy()) screen->HideImmediately(waitMinTime);
}

bool UIManager::IsLoading() const {
    const LoadingScreenBase* screen = loading.Get();
    return screen && screen->isLoading;
}

// --- guide, drag pad, no-ads notice ---

void UIManager::ShowGuide(const std::string& value) {
    Engine::Text* text = guideTxt.Get();
    if (!text) return;
    text->SetText(UpperCase(value));
    text->gameObject()->SetActive(true);
}

void UIManager::HideGuide() {
    if (Engine::Text* text = guideTxt.Get()) text->gameObject()->SetActive(false);
}

void UIManager::ShowDragger(const std::string& _sound) {
    if (DragPad().show) DragPad().show(*this, _sound);
}

void UIManager::HideDragger() {
    if (DragPad().stop) DragPad().stop(*this);
}

void UIManager::ShowNoAdsAvailable() {
    // Stopping the earlier run keeps its timer from hiding the notice early when this is called
    // again.
    if (!noadsCorou.IsNone()) StopTask(noadsCorou);
    noadsCorou = StartTask(NoAdsCorou());
}

Engine::Task UIManager::NoAdsCorou() {
    if (Engine::GameObject* notice = noadsGO.Get()) notice->SetActive(true);
    co_await Engine::Wait::Seconds(NO_ADS_SECONDS);
    // The reference is read again after the wait, as the object may have been destroyed meanwhile.
    if (Engine::GameObject* notice = noadsGO.Get()) notice->SetActive(false);
    // Clearing the handle marks that no run is pending, so the next call does not try to stop a
    // finished task.
    noadsCorou = {};
}

void UIManager::ShowNotice(const std::string& text, float seconds) {
    NoticePanel* notice = noticePanel.Get();
    if (!notice) return;
    notice->Show(text);
    // The previous hide timer must go, or it would cut the new text short: with 3 seconds each, a
    // notice shown 2 seconds after another hides at 5 seconds, not at 3.
    StopTask(noticeCorou);
    Engine::Ref<NoticePanel> shown(notice);
    noticeCorou = StartTask(DelayActionAfterXSeconds(seconds, [shown] {
        if (NoticePanel* panel = shown.Get()) panel->Hide();
    }));
}

// --- interface size ---

Engine::Vec2 UIManager::FitReferenceSize(float screenWidth, float screenHeight) {
    constexpr float REF_W = 1080, REF_H = 1920;
    // A screen without a size would divide by zero below, so the reference size is returned
    // instead.
    if (screenWidth <= 0 || screenHeight <= 0) return {REF_W, REF_H};
    const float aspect = screenWidth / screenHeight;
    // Neither side drops below the reference; the longer direction grows. A 1080 by 2400 screen
    // has aspect 0.45, under 0.5625, and gives 1080 by 2400; a 1536 by 2048 one has 0.75 and gives
    // 1440 by 1920.
    if (REF_W / REF_H > aspect) return {REF_W, REF_W / aspect};
    return {aspect * REF_H, REF_H};
}

void UIManager::MultiScreenUI() {
    const Engine::Vec2 size =
        FitReferenceSize(static_cast<float>(Engine::Screen::width), static_cast<float>(Engine::Screen::height));
    // These are reference units, not screen pixels, so they keep the screen's aspect but not its
    // resolution.
    UI_Width = size.x;
    UI_Height = size.y;
}

}  // namespace CoreUI
