#include "stations/stencil/StencilComponents.h"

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
    ComponentRegistry::Register<StencilItem>("StencilItem")
        .Field("myIcon", &StencilItem::myIcon)
        .Field("myBtn", &StencilItem::myBtn)
        .Field("adsGO", &StencilItem::adsGO);
    ComponentRegistry::Register<StencilColorItem>("StencilColorItem")
        .Field("myBtn", &StencilColorItem::myBtn)
        .Field("icon", &StencilColorItem::icon);
    ComponentRegistry::Register<ChooseStencilsPopup>("ChooseStencilsPopup")
        .Field("layoutRect", &ChooseStencilsPopup::layoutRect)
        .Field("doneBtn", &ChooseStencilsPopup::doneBtn)
        .Field("myScroll", &ChooseStencilsPopup::myScroll)
        .Field("items", &ChooseStencilsPopup::items);
    ComponentRegistry::Register<ChooseStencilColorsPopup>("ChooseStencilColorsPopup")
        .Field("layoutRect", &ChooseStencilColorsPopup::layoutRect)
        .Field("colorScroll", &ChooseStencilColorsPopup::colorScroll)
        .Field("items", &ChooseStencilColorsPopup::items);
}

void BindStencilSlots() {
    using CoreUI::UIManager;
    UIManager::BindScreen(CoreUI::SpawnSlot::StencilsPopup, &UIManager::chooseStencilsPop, &ChooseStencilsPopup::Show);
    UIManager::BindScreen(CoreUI::SpawnSlot::ChooseStencilColorsPopup, &UIManager::chooseStencilColorsPop,
                          &ChooseStencilColorsPopup::Show);
}

}  // namespace GamePlay
