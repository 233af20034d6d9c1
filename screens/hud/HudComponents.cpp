/*
 * Makes the gameplay widgets known to templates and connects the gameplay screen to the code that
 * reaches it indirectly. RegisterHudComponents ties component and field names to the C++ members
 * that a template fills. BindGameScreenSlot ties the spawn slot to UIManager's gameScrUI,
 * publishes that screen's view and installs the hooks of the polish station. The hooks look the
 * screen up on each call, so they can be installed before it exists and go on working when it is
 * replaced.
 */
#include "screens/hud/HudComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/SpawnBindings.h"
#include "core/ui/UIGuideController.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/CongratsUIController.h"
#include "screens/hud/GameScreenUIController.h"
#include "screens/hud/HandResultBanner.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "screens/hud/StepsUIController.h"
#include "screens/hud/SwipeGuideUIController.h"
#include "stations/polish/PolishScreenHooks.h"
#include "stations/polish/PowderPolishUIController.h"
#include "stations/polish/PowderUIController.h"

namespace CoreUI {

// The strings are the names templates use, so a member can be renamed freely as long as its string
// stays the same. Members that are set while playing, such as stepId and amountStep, are not
// listed.
void RegisterHudComponents() {
    using Engine::ComponentRegistry;
    using Engine::SpriteStore;

    // Field binds the member directly, while Resource passes through the given loader, here to
    // turn a named picture into a shared sprite.
    ComponentRegistry::Register<StepsUIController>("StepsUIController")
        .Field("steps", &StepsUIController::steps)
        .Resource("completed", &StepsUIController::completed, &SpriteStore::LoadForField)
        .Resource("inprogress", &StepsUIController::inprogress, &SpriteStore::LoadForField)
        .Resource("inactive", &StepsUIController::inactive, &SpriteStore::LoadForField);
    ComponentRegistry::Register<ProgressBarUIController>("ProgressBarUIController")
        .Field("progress", &ProgressBarUIController::progress);
    ComponentRegistry::Register<RequestBubbleUIController>("RequestBubbleUIController")
        .Field("myRect", &RequestBubbleUIController::myRect)
        .Field("icon", &RequestBubbleUIController::icon)
        .Field("bg", &RequestBubbleUIController::bg);
    ComponentRegistry::Register<CongratsUIController>("CongratsUIController")
        .Field("myImg", &CongratsUIController::myImg)
        .Field("congrats", &CongratsUIController::congrats);
    ComponentRegistry::Register<SwipeGuideUIController>("SwipeGuideUIController")
        .Field("handRect", &SwipeGuideUIController::handRect)
        .Field("duration", &SwipeGuideUIController::duration);
    // The home screen holds a guide of this type too, so this entry does not serve the gameplay
    // screen alone.
    ComponentRegistry::Register<UIGuideController>("UIGuideController")
        .Field("handRect", &UIGuideController::handRect)
        .Field("darkImg", &UIGuideController::darkImg);
    // handResultUI is bound by its abstract base, so the component found there has to be of a
    // class derived from HandResultBanner.
    ComponentRegistry::Register<GameScreenUIController>("GameScreenUIController")
        .Field("stepsUI", &GameScreenUIController::stepsUI)
        .Field("progressBar", &GameScreenUIController::progressBar)
        .Field("congratsUI", &GameScreenUIController::congratsUI)
        .Field("requestShape", &GameScreenUIController::requestShape)
        .Field("requestPowder", &GameScreenUIController::requestPowder)
        .Field("specialRequest", &GameScreenUIController::specialRequest)
        .Field("accessoryRequest", &GameScreenUIController::accessoryRequest)
        .Field("powderUI", &GameScreenUIController::powderUI)
        .Field("powderPolishUI", &GameScreenUIController::powderPolishUI)
        .Field("swipeGuideUI", &GameScreenUIController::swipeGuideUI)
        .Field("infinityDrag", &GameScreenUIController::infinityDrag)
        .Field("tempImg", &GameScreenUIController::tempImg)
        .Field("doItAgain", &GameScreenUIController::doItAgain)
        .Field("handResultUI", &GameScreenUIController::handResultUI);
}

void BindGameScreenSlot() {
    // Init is handed over as a member function and takes the number of steps, so a change to its
    // parameters also affects whoever fills this slot.
    UIManager::BindScreen(SpawnSlot::GameScreenUI, &UIManager::gameScrUI, &GameScreenUIController::Init);
    ScreenViews::PublishLive(SpawnSlot::GameScreenUI, &UIManager::gameScrUI);
    SpawnBindings::BindAction(SpawnSlot::GameScreenUI, "CheckAndShowRequestBubble",
                              &GameScreenUIController::CheckAndShowRequestBubble);

    // The polish station and its popup sit below the screen and reach it through these.
    auto on = [](void (GameScreenUIController::*fn)()) {
        return [fn] {
            UIManager* ui = UIManager::Instance();
            if (GameScreenUIController* screen = ui ? ui->gameScrUI.Get() : nullptr) (screen->*fn)();
        };
    };
    GamePlay::PolishScreenHooks hooks;
    hooks.initProgressBar = on(&GameScreenUIController::InitProgressBar);
    // Written out because the helper above takes only functions without arguments. No action is
    // passed on, so the station is not told when a slide ends.
    hooks.setProgress = [](float value, bool isSliding) {
        UIManager* ui = UIManager::Instance();
        if (GameScreenUIController* screen = ui ? ui->gameScrUI.Get() : nullptr) screen->SetProgress(value, isSliding);
    };
    hooks.hideProgressBar = on(&GameScreenUIController::HideProgressBar);
    hooks.onStepComplete = on(&GameScreenUIController::OnStepComplete);
    hooks.showCongratsUI = on(&GameScreenUIController::ShowCongratsUI);
    hooks.hidePowderUI = on(&GameScreenUIController::HidePowderUI);
    hooks.hideInfinityDrag = on(&GameScreenUIController::HideInfinityDrag);
    hooks.checkAndShowRequestBubble = on(&GameScreenUIController::CheckAndShowRequestBubble);
    hooks.hideRequestBubble = on(&GameScreenUIController::HideRequestBubble);
    // The hooks are moved away here, so each of them must be assigned before this call.
    GamePlay::PolishScreenHooks::Install(std::move(hooks));
}

}  // namespace CoreUI
