#include "startup/LoadingScreenUI.h"

#include <functional>

#include "core/data/CustomerRequestType.h"
#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/ui/BannerHook.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIManager.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "shared/util/Swallow.h"

namespace CoreUI {

void LoadingScreenUI::Show() {
    if (!hideCorou.IsNone()) StopTask(hideCorou);
    hideCorou = {};
    if (group) {
        Engine::Tween::Kill(group);
        group->SetAlpha(1);
    }
    showTime = 0;
    gameObject()->SetActive(true);
    isLoading = true;
    hiding = false;
    // Without the time limit the SDK's own request still hides the screen.
    Swallow::Run("LoadingScreenUI: arming the time limit", [this] { hideCorou = StartTask(HideAfterMaxTime()); });
}

bool LoadingScreenUI::Covered() { return coveredBy && coveredBy(); }

void LoadingScreenUI::FixedUpdate() { showTime += Engine::Time::fixedDeltaTime(); }

Engine::Task LoadingScreenUI::HideAfterMaxTime() {
    // Real time: a paused game (a consent form holds the time scale at 0) must not keep the player
    // behind this screen for ever.
    co_await Engine::Wait::RealSeconds(MAX_SHOW_TIME);
    hideCorou = {};
    Hide();
}

void LoadingScreenUI::HideImmediately(bool waitMinTime) {
    if (!gameObject()->activeInHierarchy()) return;
    // Once the fade has begun the player is already on her way: a late release (the app-open
    // advertisement closing just after the time limit) must neither route her again nor restart
    // the fade.
    if (hiding) return;
    StopAllTasks();
    hideCorou = {};
    if (group) Engine::Tween::Kill(group);
    if (!waitMinTime || (showTime >= MIN_SHOW_TIME && !Covered())) {
        Hide();
    } else {
        StartTask(HideWhenMinTimeReached());
    }
}

Engine::Task LoadingScreenUI::HideWhenMinTimeReached() {
    const std::function<bool()> reached = [this] { return showTime >= MIN_SHOW_TIME && !Covered(); };
    co_await Engine::Wait::Until(reached);
    Hide();
}

void LoadingScreenUI::Hide() {
    if (hiding) return;
    hiding = true;
    // Loading is over from this moment, before the fade: every reader sees it at once.
    isLoading = false;
    Engine::Ref<LoadingScreenUI> self(this);
    auto hidden = [self] {
        LoadingScreenUI* screen = self.Get();
        if (!screen) return;
        screen->gameObject()->SetActive(false);
        // The full-screen background is the largest picture of the start; it must not stay for the
        // whole session behind a screen nobody sees. Hiding let go of its pictures, and a Show
        // brings them back from disk.
        GameController::ReleaseMemory();
        // The banner comes back only once this screen is gone, never over it.
        if (UIManager* ui = UIManager::Instance())
            ui->StartDelayAction(BANNER_RELOAD_FRAMES, [] { BannerHook::ReloadBanner(); });
    };
    if (group) {
        Engine::Tween::Kill(group);
        Engine::Tween::Fade(group, 0.0f, FADE_SECONDS).SetEase(Engine::Ease::Linear).OnComplete(hidden);
    }
    // Routing that fails leaves the player where she is; the screen still goes.
    Swallow::Run("LoadingScreenUI: routing the player", [this] { RoutePlayer(); });
    if (!group) hidden();
}

void LoadingScreenUI::RoutePlayer() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    UIManager* ui = UIManager::Instance();
    GameController* game = GameController::Instance();
    if (!db || !DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer)) {
        if (game && Engine::Object::Find(game->gamePlayController.id())) {
            SpawnBindings::RunAction(SpawnSlot::GamePlay, "InitTutorial");
            return;
        }
        if (ui) ui->SpawnGamePlay();
        if (game && db)
            game->customerData = {GamePlay::DataAssets::LoadCustomerDataSO(db->GetCustomerIDToday()),
                                  {GamePlay::CustomerRequestType::Shape, -1}};
        if (ui) ui->SpawnGameScreenUI(TUTORIAL_GAMEPLAY_STEPS);
        return;
    }
    if (UIManager::IsSpawned(SpawnSlot::HomeScreenUI)) {
        UIManager::InitSpawned(SpawnSlot::HomeScreenUI);
    } else if (ui) {
        ui->SpawnHomeScreenUI();
    }
}

}  // namespace CoreUI
