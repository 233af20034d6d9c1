/*
 * Connects the names that templates use with the C++ behaviours behind them, and the spawn slots
 * with the code that fills them. RegisterGameComponents calls the registration function of each
 * game folder and then start-up's own; BindGameSlots does the same for the slots and also hands
 * two pop-ups their actions. GameBoot::Start runs both before it loads the first scene, because
 * the loading screen later spawns the gameplay or the home screen through these slots. Nothing is
 * kept here: the results live in the registry and in the classes concerned.
 */
#include "startup/GameComponents.h"

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayComponents.h"
#include "core/sound/PlayingSound.h"
#include "core/sound/SoundManager.h"
#include "core/ui/CoreUIComponents.h"
#include "core/ui/UIManager.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "progression/furniture/FurnitureComponents.h"
#include "progression/tools/ToolComponents.h"
#include "progression/wheel/WheelComponents.h"
#include "screens/grading/GradingComponents.h"
#include "screens/handresult/HandResultComponents.h"
#include "screens/home/HomeComponents.h"
#include "screens/hud/HudComponents.h"
#include "screens/rewards/RewardComponents.h"
#include "screens/widgets/NoInternetPopupController.h"
#include "screens/widgets/QuitQuestionController.h"
#include "screens/widgets/WidgetComponents.h"
#include "shared/fx/EffectComponents.h"
#include "startup/LoadingScene.h"
#include "startup/LoadingScreenUI.h"
#include "startup/LoadingText.h"
#include "startup/SystemCheck.h"
#include "stations/accessory/AccessoryComponents.h"
#include "stations/chooser/ChooserComponents.h"
#include "stations/drill/DrillComponents.h"
#include "stations/filing/FilingComponents.h"
#include "stations/marble/MarbleComponents.h"
#include "stations/painting/PaintingComponents.h"
#include "stations/polish/PolishComponents.h"
#include "stations/popup/PopupComponents.h"
#include "stations/stencil/StencilComponents.h"

namespace Pinaveli {

void RegisterCoreComponents() {
    using Engine::ComponentRegistry;
    // The string is the name a template writes, and it is independent of the class name: renaming
    // the class changes nothing for templates, while changing the string breaks those that use it.
    ComponentRegistry::Register<GameController>("GameController");
    ComponentRegistry::Register<DataCore::DataBaseManager>("DataBaseManager");
    ComponentRegistry::Register<CoreSound::PlayingSound>("PlayingSound")
        .Field("audioSource", &CoreSound::PlayingSound::audioSource);
    // The pool is authored as a size rather than as a dozen identical players.
    ComponentRegistry::Register<CoreSound::SoundManager>("SoundManager")
        .Field("poolTrans", &CoreSound::SoundManager::poolTrans)
        .FieldFn<int>("poolSize", [](CoreSound::SoundManager& sound, int players) {
            // Builds players only for a positive size and only while no pool transform is set. A
            // poolSize of 12 with no poolTrans builds 12 players; a size of 0, or a poolTrans
            // assigned earlier, builds none here.
            if (players > 0 && !sound.poolTrans) sound.BuildPool(players);
        });
}

void RegisterStartupComponents() {
    using Engine::ComponentRegistry;
    // No fields: the scene it loads is a constant of the class, so a template cannot redirect it.
    ComponentRegistry::Register<LoadingScene>("LoadingScene");
    // Despite their spelling the two times are ordinary members, so a template may replace the
    // defaults of 2.5 and 10 seconds. The minimum is compared with game time and the maximum with
    // real time, so the two drift apart while the game is paused.
    ComponentRegistry::Register<CoreUI::LoadingScreenUI>("LoadingScreenUI")
        .Field("group", &CoreUI::LoadingScreenUI::group)
        .Field("MIN_SHOW_TIME", &CoreUI::LoadingScreenUI::MIN_SHOW_TIME)
        .Field("MAX_SHOW_TIME", &CoreUI::LoadingScreenUI::MAX_SHOW_TIME);
    ComponentRegistry::Register<CoreUI::LoadingText>("LoadingText")
        .Field("loadingTxt", &CoreUI::LoadingText::loadingTxt);
    // The leading underscores belong to the field names, so templates must write them too.
    ComponentRegistry::Register<SystemCheck>("SystemCheck")
        .Field("_frequency", &SystemCheck::_frequency)
        .Field("_showFPS", &SystemCheck::_showFPS)
        .Field("_internetDailog", &SystemCheck::_internetDailog);
}

void BindGameSlots() {
    GamePlay::BindGamePlaySlot();
    CoreUI::BindGameScreenSlot();
    CoreUI::BindHomeScreenSlot();
    CoreUI::BindGradingScreenSlot();
    GamePlay::BindChooserSlot();
    GamePlay::BindStencilSlots();
    GamePlay::BindAccessorySlots();
    GamePlay::BindPaintingSlots();
    CoreUI::BindSettingsSlot();
    CoreUI::BindFurnitureShopSlot();
    // The SystemCheck is looked up when the player asks for the Wi-Fi settings, not now: at
    // start-up this runs before a scene is loaded. With no SystemCheck alive the request does
    // nothing.
    CoreUI::NoInternetPopupController::SetWifiOpener([] {
        if (SystemCheck* check = SystemCheck::instance.Get()) check->GoToWifiSetting();
    });
    GamePlay::BindMarbleSlots();
    CoreUI::BindToolSlots();
    CoreUI::BindWheelSlots();
    // Captures nothing and asks for the current application at the moment of quitting, so the
    // callback can stay set for any length of time; without an application it does nothing.
    CoreUI::QuitQuestionController::SetQuitter([] {
        if (Engine::Application* app = Engine::Application::Current()) app->RequestQuit();
    });
}

void RegisterGameComponents() {
    // A new folder's registration function has to be added to this list, and its slots, if it has
    // some, to BindGameSlots; otherwise templates cannot name its behaviours.
    RegisterCoreComponents();
    GamePlay::RegisterEffectComponents();
    GamePlay::RegisterPolishComponents();
    GamePlay::RegisterPopupComponents();
    CoreUI::RegisterCoreUIComponents();
    GamePlay::RegisterGamePlayComponents();
    GamePlay::RegisterDrillComponents();
    GamePlay::RegisterFilingComponents();
    GamePlay::RegisterChooserComponents();
    GamePlay::RegisterStencilComponents();
    GamePlay::RegisterAccessoryComponents();
    GamePlay::RegisterPaintingComponents();
    GamePlay::RegisterMarbleComponents();
    CoreUI::RegisterHudComponents();
    CoreUI::RegisterHomeComponents();
    CoreUI::RegisterWidgetComponents();
    GamePlay::RegisterHandResultComponents();
    CoreUI::RegisterRewardComponents();
    CoreUI::RegisterGradingComponents();
    CoreUI::RegisterFurnitureComponents();
    CoreUI::RegisterToolComponents();
    CoreUI::RegisterWheelComponents();
    RegisterStartupComponents();
}

}  // namespace Pinaveli
