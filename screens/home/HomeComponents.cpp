/*
 * Connects the home screen to the two systems that create and show it. One function describes the
 * screen's class to the component registry, pairing string keys with pointers to its members; the
 * other ties the class to its spawn slot, to the UIManager member that holds the live screen, and
 * to Init. Neither takes a screen instance: they hand over member pointers, which are applied to
 * an instance elsewhere.
 */
#include "screens/home/HomeComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIGuideController.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/home/HomeScreenUIController.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/widgets/ParlourView.h"
#include "shared/fx/SkeletonGraphicController.h"

namespace CoreUI {

void RegisterHomeComponents() {
    using Engine::SpriteStore;
    using Home = HomeScreenUIController;
    // The strings are keys of their own, apart from the C++ names: a member can be renamed with
    // its key left alone, while a changed key no longer matches a template that uses the old one.
    // The three sprites go through Resource because they are assets, fetched by
    // SpriteStore::LoadForField.
    Engine::ComponentRegistry::Register<Home>("HomeScreenUIController")
        .Field("parlour", &Home::parlour)
        .Field("settingBtn", &Home::settingBtn)
        .Field("startBtn", &Home::startBtn)
        .Field("furnitureShopBtn", &Home::furnitureShopBtn)
        .Field("nailShopBtn", &Home::nailShopBtn)
        .Field("toolShopBtn", &Home::toolShopBtn)
        .Field("vipBtn", &Home::vipBtn)
        .Field("tksBtn", &Home::tksBtn)
        .Field("hackcoinBtn", &Home::hackcoinBtn)
        .Field("hackdayBtn", &Home::hackdayBtn)
        .Field("taptostartGO", &Home::taptostartGO)
        .Field("buttonsTrans", &Home::buttonsTrans)
        .Field("moneyTxt", &Home::moneyTxt)
        .Field("progressBar", &Home::progressBar)
        .Field("progressIcon", &Home::progressIcon)
        .Field("requestIcon", &Home::requestIcon)
        .Field("requestRect", &Home::requestRect)
        .Field("requestBg", &Home::requestBg)
        .Field("furnitureUpgrade", &Home::furnitureUpgrade)
        .Field("nailUpgrade", &Home::nailUpgrade)
        .Field("toolUpgrade", &Home::toolUpgrade)
        .Field("dayTxt", &Home::dayTxt)
        .Field("hands", &Home::hands)
        .Resource("completedHand", &Home::completedHand, &SpriteStore::LoadForField)
        .Resource("inprogressHand", &Home::inprogressHand, &SpriteStore::LoadForField)
        .Resource("unlockAllSp", &Home::unlockAllSp, &SpriteStore::LoadForField)
        .Field("customer", &Home::customer)
        .Field("guide", &Home::guide);
}

void BindHomeScreenSlot() {
    // Both calls must name the same slot and the same UIManager member. The screen also compares
    // itself with homeScrUI before its delayed steps act.
    UIManager::BindScreen(SpawnSlot::HomeScreenUI, &UIManager::homeScrUI, &HomeScreenUIController::Init);
    ScreenViews::PublishLive(SpawnSlot::HomeScreenUI, &UIManager::homeScrUI);
}

}  // namespace CoreUI
