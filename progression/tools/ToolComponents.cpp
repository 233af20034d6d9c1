/*
 * Describes the shop, its rows and the unlock screen to the component registry, and ties the two
 * screens to their spawn slots. References and colours are registered as plain fields, while
 * sprites go through Resource with SpriteStore::LoadForField as their loader. Rows get no slot of
 * their own, because the shop holds them in its items list.
 */
#include "progression/tools/ToolComponents.h"

#include "core/ui/ScreenView.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "progression/tools/ToolItem.h"
#include "progression/tools/ToolShopScreenController.h"
#include "progression/tools/ToolUnlockScreenController.h"

namespace CoreUI {

void RegisterToolComponents() {
    using Engine::ComponentRegistry;
    using Engine::SpriteStore;
    using I = ToolItem;
    // active and inactive are colours, not objects: they tint the button's picture, inactive for a
    // locked row and active for one that is unlockable or owned. The equipped row takes activeSp
    // in plain white instead.
    ComponentRegistry::Register<I>("ToolItem")
        .Field("myBtn", &I::myBtn)
        .Field("formIcon", &I::formIcon)
        .Field("fileIcon", &I::fileIcon)
        .Field("drillIcon", &I::drillIcon)
        .Field("adsGO", &I::adsGO)
        .Field("loading", &I::loading)
        .Field("unlockTxt", &I::unlockTxt)
        .Field("active", &I::active)
        .Field("inactive", &I::inactive)
        .Resource("defaultSp", &I::defaultSp, &SpriteStore::LoadForField)
        .Resource("activeSp", &I::activeSp, &SpriteStore::LoadForField);
    using S = ToolShopScreenController;
    // Forms have no icon list here, since a row loads a form's picture by its number. The order of
    // items matters: entry k becomes the row of tool k + 1 on each tab.
    ComponentRegistry::Register<S>("ToolShopScreenController")
        .Resource("fileIcons", &S::fileIcons, &SpriteStore::LoadForField)
        .Resource("drillIcons", &S::drillIcons, &SpriteStore::LoadForField)
        .Field("formBtn", &S::formBtn)
        .Field("fileBtn", &S::fileBtn)
        .Field("drillBtn", &S::drillBtn)
        .Field("backBtn", &S::backBtn)
        .Field("formIcon", &S::formIcon)
        .Field("fileIcon", &S::fileIcon)
        .Field("drillIcon", &S::drillIcon)
        .Field("progress", &S::progress)
        .Field("progressTxt", &S::progressTxt)
        .Field("myScroll", &S::myScroll)
        .Field("items", &S::items);
    using U = ToolUnlockScreenController;
    // There are banners for drills and forms but none for files, because Init leaves at once for a
    // kind it cannot present.
    ComponentRegistry::Register<U>("ToolUnlockScreenController")
        .Field("banner", &U::banner)
        .Resource("drillBanner", &U::drillBanner, &SpriteStore::LoadForField)
        .Resource("formBanner", &U::formBanner, &SpriteStore::LoadForField)
        .Field("claimBtn", &U::claimBtn)
        .Field("skipBtn", &U::skipBtn)
        .Field("freeBtn", &U::freeBtn)
        .Field("icon", &U::icon)
        .Resource("drillIcons", &U::drillIcons, &SpriteStore::LoadForField);
}

void BindToolSlots() {
    // The two Inits differ: the shop's takes no argument, the unlock screen's takes the prize as a
    // ToolItemData.
    UIManager::BindScreen(SpawnSlot::ToolShopScreen, &UIManager::toolShopScr, &ToolShopScreenController::Init);
    UIManager::BindScreen(SpawnSlot::ToolUnlockScreen, &UIManager::toolUnlockScr, &ToolUnlockScreenController::Init);
    ScreenViews::PublishLive(SpawnSlot::ToolShopScreen, &UIManager::toolShopScr);
    ScreenViews::PublishLive(SpawnSlot::ToolUnlockScreen, &UIManager::toolUnlockScr);
}

}  // namespace CoreUI
