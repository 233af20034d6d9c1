/*
 * Connects the accessory station, its list item and its popup to the template system, and the
 * popup to its spawn slot. Registration ties field names used by templates to C++ members, while
 * the slot binding names the UIManager member that refers to the popup and the method that shows
 * it.
 */
#include "stations/accessory/AccessoryComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/accessory/AccessoriesController.h"
#include "stations/accessory/AccessoryItem.h"
#include "stations/accessory/ChooseAccessoriesPopup.h"

namespace GamePlay {

void RegisterAccessoryComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<AccessoriesController>("AccessoriesController")
        .Field("nailResult", &AccessoriesController::nailResult)
        .Field("highlight", &AccessoriesController::highlight)
        .Field("icon", &AccessoriesController::icon)
        .Field("glistenVFX", &AccessoriesController::glistenVFX);
    // The template's name and the member's name differ here: "myIcon" fills icon, as "myScroll"
    // fills scroll below. Renaming a string breaks the templates that use it, whereas renaming a
    // member does not.
    CoreUI::RegisterListItem<AccessoryItem>("AccessoryItem").Field("myIcon", &AccessoryItem::icon);
    CoreUI::RegisterListPopup<ChooseAccessoriesPopup>("ChooseAccessoriesPopup")
        .Field("myScroll", &ChooseAccessoriesPopup::scroll);
}

void BindAccessorySlots() {
    using CoreUI::UIManager;
    UIManager::BindScreen(CoreUI::SpawnSlot::ChooseAccessoriesPopup, &UIManager::chooseAccessoriesPop,
                          &ChooseAccessoriesPopup::Show);
}

}  // namespace GamePlay
