/*
 * Makes the painting station, its colour item and its popup known to the template system by name,
 * and ties the popup to its spawn slot. Registration covers building the objects from templates;
 * binding covers how UIManager opens the popup and where it keeps the reference that the station
 * reads to show Done.
 */
#include "stations/painting/PaintingComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/UIManager.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "stations/painting/NailPaintingController.h"
#include "stations/painting/PaintColorItem.h"
#include "stations/polish/FollowingMouse.h"

namespace GamePlay {

void RegisterPaintingComponents() {
    using Engine::ComponentRegistry;
    // Each string is the name a template uses, separate from the C++ member, so renaming one side
    // does not rename the other.
    ComponentRegistry::Register<NailPaintingController>("NailPaintingController")
        .Field("nailResult", &NailPaintingController::nailResult)
        .Field("mask", &NailPaintingController::mask)
        .Field("drawImg", &NailPaintingController::drawImg)
        .Field("highlight", &NailPaintingController::highlight)
        .Field("brush", &NailPaintingController::brush)
        .Field("brushTip", &NailPaintingController::brushTip)
        .Field("glistenVFX", &NailPaintingController::glistenVFX)
        .Field("drawable", &NailPaintingController::drawable);
    CoreUI::RegisterListItem<PaintColorItem>("PaintColorItem");
    // The template name "colorScroll" maps to the member scroll, inherited from the list popup
    // base.
    CoreUI::RegisterListPopup<ChoosePaintColorsPopup>("ChoosePaintColorsPopup")
        .Field("colorScroll", &ChoosePaintColorsPopup::scroll);
}

void BindPaintingSlots() {
    using CoreUI::UIManager;
    UIManager::BindScreen(CoreUI::SpawnSlot::ChoosePaintColorsPopup, &UIManager::choosePaintColorsPop,
                          &ChoosePaintColorsPopup::Show);
}

}  // namespace GamePlay
