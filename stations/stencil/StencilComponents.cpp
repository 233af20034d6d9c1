/*
 * Connects the stencil station's classes to the template system and to the UI manager.
 * RegisterStencilComponents maps class and field names, as text, to C++ types and members, and
 * BindStencilSlots ties each popup's spawn slot to a UIManager member and a Show function.
 */
#include "stations/stencil/StencilComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "stations/stencil/ChooseStencilColorsPopup.h"
#include "stations/stencil/ChooseStencilsPopup.h"
#include "stations/stencil/StencilColorItem.h"
#include "stations/stencil/StencilController.h"
#include "stations/stencil/StencilItem.h"

namespace GamePlay {

// The quoted names are the keys and the member pointers are the targets, so a member can be
// renamed freely while its string stays the same.
void RegisterStencilComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<StencilController>("StencilController")
        .Field("nailResult", &StencilController::nailResult)
        .Field("highlight", &StencilController::highlight)
        .Field("iconRect", &StencilController::iconRect)
        .Field("layerRect", &StencilController::layerRect)
        .Field("baseStencil", &StencilController::baseStencil)
        .Field("paintStencil", &StencilController::paintStencil)
        .Field("iconStencil", &StencilController::iconStencil)
        .Field("doubleIcon", &StencilController::doubleIcon)
        .Field("brush", &StencilController::brush)
        .Field("canvasRect", &StencilController::canvasRect)
        .Field("glistenVFX", &StencilController::glistenVFX);
    // Key and member differ here: "myIcon" fills icon. The popups below do likewise, with
    // "myScroll" and "colorScroll" both filling a member called scroll.
    CoreUI::RegisterListItem<StencilItem>("StencilItem").Field("myIcon", &StencilItem::icon);
    CoreUI::RegisterListItem<StencilColorItem>("StencilColorItem");
    CoreUI::RegisterListPopup<ChooseStencilsPopup>("ChooseStencilsPopup")
        .Field("myScroll", &ChooseStencilsPopup::scroll);
    CoreUI::RegisterListPopup<ChooseStencilColorsPopup>("ChooseStencilColorsPopup")
        .Field("colorScroll", &ChooseStencilColorsPopup::scroll)
        .Field("specialNote", &ChooseStencilColorsPopup::specialNote);
}

// The slot, the UIManager member and the Show function in a call must belong to the same popup,
// since the three are passed side by side.
void BindStencilSlots() {
    using CoreUI::UIManager;
    UIManager::BindScreen(CoreUI::SpawnSlot::StencilsPopup, &UIManager::chooseStencilsPop, &ChooseStencilsPopup::Show);
    UIManager::BindScreen(CoreUI::SpawnSlot::ChooseStencilColorsPopup, &UIManager::chooseStencilColorsPop,
                          &ChooseStencilColorsPopup::Show);
}

}  // namespace GamePlay
