/*
 * Ties the furniture shop to templates and to its screen slot. Registration pairs field names with
 * C++ members, and slot binding joins FurnitureShopScreen to UIManager's reference and the shop's
 * Init.
 */
#include "progression/furniture/FurnitureComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/furniture/FurnitureShopScreenController.h"
#include "progression/furniture/FurnitureUpgradeItem.h"
#include "core/ui/UIGuideController.h"
#include "screens/rewards/MoneyUIController.h"
#include "screens/widgets/ParlourView.h"

namespace CoreUI {

void RegisterFurnitureComponents() {
    using Engine::ComponentRegistry;
    using Shop = FurnitureShopScreenController;
    using Item = FurnitureUpgradeItem;
    // The strings are the names templates use, so changing one means changing the templates with
    // it. The item's screen member has no entry because the shop's Awake fills it in.
    ComponentRegistry::Register<Item>("FurnitureUpgradeItem")
        .Field("myBtn", &Item::myBtn)
        .Field("levelTxt", &Item::levelTxt)
        .Field("coinTxt", &Item::coinTxt)
        .Field("upgradeIcon", &Item::upgradeIcon)
        .Field("adsGO", &Item::adsGO)
        .Field("coinGO", &Item::coinGO)
        .Field("freeGO", &Item::freeGO);
    ComponentRegistry::Register<Shop>("FurnitureShopScreenController")
        .Field("parlour", &Shop::parlour)
        .Field("moneyUI", &Shop::moneyUI)
        .Field("interiorItem", &Shop::interiorItem)
        .Field("wallItem", &Shop::wallItem)
        .Field("floorItem", &Shop::floorItem)
        .Field("vfx", &Shop::vfx)
        .Field("backBtn", &Shop::backBtn)
        .Field("newdayBtn", &Shop::newdayBtn)
        .Field("upgradeTrans", &Shop::upgradeTrans)
        .Field("guide", &Shop::guide);
}

void BindFurnitureShopSlot() {
    // Init's bool parameter is what tells a day's end from a visit out of the home screen.
    UIManager::BindScreen(SpawnSlot::FurnitureShopScreen, &UIManager::furnitureShopScr,
                          &FurnitureShopScreenController::Init);
    // Binding and publishing take the same member pointer, so both refer to one UIManager
    // reference; change them together.
    ScreenViews::PublishLive(SpawnSlot::FurnitureShopScreen, &UIManager::furnitureShopScr);
}

}  // namespace CoreUI
