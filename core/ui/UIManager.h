#pragma once
#include <any>
#include <functional>
#include <string>

#include "core/ui/SpawnBindings.h"
#include "core/ui/SpawnSlot.h"
#include "engine/base/Math.h"
#include "engine/object/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "shared/singleton/HSingleton.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace GamePlay {
class NailPolishPopup;
class ChooseNailOptionPopup;
class ChoosePaintColorsPopup;
class ChooseStencilsPopup;
class ChooseStencilColorsPopup;
class ChooseAccessoriesPopup;
class ChooseMarblePopup;
class ChooseMarbleColorsPopup;
class Dragger;
}  // namespace GamePlay

// The rating prompt belongs to no namespace of the game.
class RateView;

namespace CoreUI {

class GameScreenUIController;
class HomeScreenUIController;
class SettingsPopupController;
class GradingScreenUIController;
class LuckyWheelScreenController;
class LuckyCoinScreenController;
class ToolUnlockScreenController;
class FurnitureShopScreenController;
class ToolShopScreenController;
class NailShopScreenController;
class LoadingScreenBase;
class TransitionUI;
class NoticePanel;

// The one entry point through which the game opens a screen or a popup, the holder of the live
// instances, and the small helpers every screen shares: delays by seconds and frames, the transition
// cover, the loading screen, the guide text, the drag pad, the no-advertisement notice and the
// interface size fitted to the screen.
//
// The screens are built on top of this folder, so the live references below are typed by forward
// declarations; each screen's folder binds its slot (BindScreen) and the spawn does nothing until it
// has. A live reference counts as present only while its instance is alive.
class UIManager : public HSingleton<UIManager> {
public:
    using CallBack = std::function<void()>;
    static constexpr float NO_ADS_SECONDS = 1.0f;
    static constexpr float REQUEST_BUBBLE_DELAY = 0.8f;

    Engine::Ref<Engine::GameObject> noadsGO;
    // "Quit the game?", asked by the back key on the home screen.
    Engine::Ref<Engine::GameObject> quitQuestionGO;
    Engine::Ref<LoadingScreenBase> loading;
    Engine::Ref<TransitionUI> transitionUI;
    float UI_Width = 1080;
    float UI_Height = 1920;

    Engine::Ref<GamePlay::NailPolishPopup> nailPolishPop;
    Engine::Ref<GamePlay::ChooseNailOptionPopup> chooseNailOptionPop;
    Engine::Ref<GamePlay::ChoosePaintColorsPopup> choosePaintColorsPop;
    Engine::Ref<GamePlay::ChooseStencilsPopup> chooseStencilsPop;
    Engine::Ref<GamePlay::ChooseStencilColorsPopup> chooseStencilColorsPop;
    Engine::Ref<GamePlay::ChooseAccessoriesPopup> chooseAccessoriesPop;
    Engine::Ref<GamePlay::ChooseMarblePopup> chooseMarblePop;
    Engine::Ref<GamePlay::ChooseMarbleColorsPopup> chooseMarbleColorsPop;

    Engine::Ref<GameScreenUIController> gameScrUI;
    Engine::Ref<HomeScreenUIController> homeScrUI;
    Engine::Ref<SettingsPopupController> settingsPop;
    Engine::Ref<GradingScreenUIController> gradingScrUI;
    Engine::Ref<LuckyWheelScreenController> luckyWheelScr;
    Engine::Ref<LuckyCoinScreenController> luckyCoinScr;
    Engine::Ref<ToolUnlockScreenController> toolUnlockScr;
    Engine::Ref<FurnitureShopScreenController> furnitureShopScr;
    Engine::Ref<ToolShopScreenController> toolShopScr;
    Engine::Ref<NailShopScreenController> nailShopScr;
    Engine::Ref<RateView> rateView;

    Engine::Ref<Engine::Text> guideTxt;
    // The shared notice line of every screen ("The tool shop opens soon!").
    Engine::Ref<NoticePanel> noticePanel;
    Engine::Ref<GamePlay::Dragger> dragger;
    const float true_wid = 1080;
    const float true_hei = 1920;
    Engine::TaskHandle noadsCorou;
    Engine::TaskHandle noticeCorou;

    // --- spawning (the spawn table) ---
    void SpawnGamePlay();
    void SpawnNailPolishPopup();
    void SpawnChooseNailOptionPopup();
    void SpawnChoosePaintColorsPopup();
    void SpawnStencilsPopup();
    void SpawnChooseStencilColorsPopup();
    void SpawnChooseAccessoriesPopup();
    void SpawnChooseMarblePopup();
    void SpawnChooseMarbleColorsPopup();
    void SpawnSettingsPopup();
    void SpawnRateView();
    void SpawnGameScreenUI(int amountStep);
    void SpawnHomeScreenUI();
    void SpawnGradingScreenUI();
    void SpawnLuckyWheelScreen();
    void SpawnLuckyCoinScreen(int amount);
    // The tool descriptor is carried to the screen's Init(_data) unchanged.
    template <class ToolItemData>
    void SpawnToolUnlockScreen(const ToolItemData& _data) {
        SpawnScreen(SpawnSlot::ToolUnlockScreen, std::any(_data));
    }
    void SpawnFurnitureShopScreen(bool isNewDay);
    void SpawnToolShopScreen();
    void SpawnNailShopScreen();

    // Whether the slot's live instance is present; runs its completion operation on it again.
    static bool IsSpawned(SpawnSlot slot) { return SpawnBindings::IsPresent(slot); }
    static void InitSpawned(SpawnSlot slot, const std::any& args = {}) { SpawnBindings::RunInit(slot, args); }

    // Binds a slot to a live reference of this manager and the completion operation of its behaviour
    // (the screen's folder calls it once at start-up), e.g.
    //     UIManager::BindScreen(SpawnSlot::HomeScreenUI, &UIManager::homeScrUI, &HomeScreenUIController::Init);
    //     UIManager::BindScreen(SpawnSlot::LuckyCoinScreen, &UIManager::luckyCoinScr,
    //     &LuckyCoinScreenController::Init);
    template <class T, class Fn>
    static void BindScreen(SpawnSlot slot, Engine::Ref<T> UIManager::*live, Fn init);
    // The drag pad of the stencil and accessory stations: binds ShowDragger/HideDragger to the
    // Init(sound) and StopDragging of the `dragger` reference (set by the scene once the drag pad's
    // folder registers that field).
    template <class D = GamePlay::Dragger>
    static void BindDragger();

    // --- delays ---
    // Runs act after `time` seconds of game time; at once when time <= 0. An absent act is skipped.
    void StartDelayAction(float time, CallBack act);
    void StartDelayAction(double time, CallBack act) { StartDelayAction(static_cast<float>(time), std::move(act)); }
    // Runs act after the end of `frame` frames; at once when frame <= 0.
    void StartDelayAction(int frame, CallBack act);
    Engine::Task DelayActionAfterXSeconds(float time, CallBack act);
    Engine::Task DelayActionAfterXFrame(int frame, CallBack act);

    // --- transition cover ---
    void StartTransition(float duration, CallBack act);
    void FinishTransition(float duration, CallBack act);
    bool IsTransition() const;

    // --- loading screen ---
    void ShowLoading();
    void HideLoadingImmediately(bool waitMinTime);
    bool IsLoading() const;

    // --- guide text, drag pad, no-ads notice ---
    void ShowGuide(const std::string& value);
    void HideGuide();
    void ShowDragger(const std::string& _sound);
    void HideDragger();
    void ShowNoAdsAvailable();
    Engine::Task NoAdsCorou();
    // Shows `text` on the shared notice for `seconds` of game time, in place of any notice on show.
    void ShowNotice(const std::string& text, float seconds);

    // Fits UI_Width and UI_Height to the screen's shape.
    void MultiScreenUI();
    // The interface size for a screen of width x height pixels around the 1080 x 1920 reference:
    // a screen narrower than 9:16 keeps the width and grows taller, a wider one keeps the height.
    static Engine::Vec2 FitReferenceSize(float screenWidth, float screenHeight);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct DragPadHooks {
        std::function<void(UIManager&, const std::string&)> show;
        std::function<void(UIManager&)> stop;
    };
    static DragPadHooks& DragPad();

    void SpawnScreen(SpawnSlot slot, std::any args);
    void InstallGameFlowHooks();
    void RouteAtStart();
};

template <class T, class Fn>
void UIManager::BindScreen(SpawnSlot slot, Engine::Ref<T> UIManager::*live, Fn init) {
    SpawnBindings::Bind<T>(
        slot,
        [live]() -> Engine::Ref<T>* {
            UIManager* manager = UIManager::Instance();
            return manager ? &(manager->*live) : nullptr;
        },
        SpawnBindings::Call(init));
}

template <class D>
void UIManager::BindDragger() {
    DragPad().show = [](UIManager& manager, const std::string& sound) {
        if (D* pad = manager.dragger.Get()) pad->Init(sound);
    };
    DragPad().stop = [](UIManager& manager) {
        if (D* pad = manager.dragger.Get()) pad->StopDragging();
    };
}

}  // namespace CoreUI
