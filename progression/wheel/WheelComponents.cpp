/*
 * Connects the wheel's behaviours to the template system and its two screens to the UI manager.
 * RegisterWheelComponents lists, for each behaviour, the members a template can fill, and
 * BindWheelSlots ties each spawn slot to a UIManager member and to the screen's Init. State that
 * Init or a spin sets at run time is left out of the registration.
 */
#include "progression/wheel/WheelComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/wheel/LuckyCoinScreenController.h"
#include "progression/wheel/LuckyLightItem.h"
#include "progression/wheel/LuckyWheelItem.h"
#include "progression/wheel/LuckyWheelScreenController.h"

namespace CoreUI {

void RegisterWheelComponents() {
    using Engine::ComponentRegistry;
    using Engine::SpriteStore;
    using W = LuckyWheelScreenController;
    // The strings are the names templates use, so renaming one here means renaming it there too.
    // The order of drillIcons matters as well: GetDrillIcon takes the entry at id - 1.
    ComponentRegistry::Register<W>("LuckyWheelScreenController")
        .Field("spinBtn", &W::spinBtn)
        .Field("rotater", &W::rotater)
        .Field("items", &W::items)
        .Resource("drillIcons", &W::drillIcons, &SpriteStore::LoadForField)
        .Field("lightItems", &W::lightItems);
    using I = LuckyWheelItem;
    ComponentRegistry::Register<I>("LuckyWheelItem")
        .Field("coinGO", &I::coinGO)
        .Field("drill", &I::drill)
        .Field("form", &I::form)
        .Field("coinTxt", &I::coinTxt);
    using L = LuckyLightItem;
    ComponentRegistry::Register<L>("LuckyLightItem")
        .Field("icon", &L::icon)
        .Resource("white", &L::white, &SpriteStore::LoadForField)
        .Resource("orange", &L::orange, &SpriteStore::LoadForField);
    using C = LuckyCoinScreenController;
    ComponentRegistry::Register<C>("LuckyCoinScreenController")
        .Field("coinTxt", &C::coinTxt)
        .Field("spinBtn", &C::spinBtn)
        .Field("skipBtn", &C::skipBtn);
}

void BindWheelSlots() {
    // Code elsewhere asks SpawnBindings whether a slot is bound before it opens the wheel, so this
    // binding has to come before such a check.
    UIManager::BindScreen(SpawnSlot::LuckyWheelScreen, &UIManager::luckyWheelScr, &LuckyWheelScreenController::Init);
    UIManager::BindScreen(SpawnSlot::LuckyCoinScreen, &UIManager::luckyCoinScr, &LuckyCoinScreenController::Init);
    ScreenViews::PublishLive(SpawnSlot::LuckyWheelScreen, &UIManager::luckyWheelScr);
    ScreenViews::PublishLive(SpawnSlot::LuckyCoinScreen, &UIManager::luckyCoinScr);
}

}  // namespace CoreUI
