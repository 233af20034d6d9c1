/*
 * Connects the marble station's classes to the template system and to the UI manager. Registration
 * ties each template component name, and the field names under it, to a C++ type and its members,
 * so that a template can fill in the references the station works with. Binding then ties the two
 * popup spawn slots to UIManager's references and to each popup's Show.
 */
#include "stations/marble/MarbleComponents.h"

#include "core/ui/ListComponents.h"
#include "core/ui/UIManager.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/marble/ChooseMarbleColorsPopup.h"
#include "stations/marble/ChooseMarblePopup.h"
#include "stations/marble/MarbleBorder.h"
#include "stations/marble/MarbleColorItem.h"
#include "stations/marble/MarbleController.h"
#include "stations/marble/MarbleItem.h"
#include "stations/marble/MarbleRim.h"

namespace GamePlay {

// The quoted names are keys that must match the templates, while the member pointers follow the
// code; renaming a member is harmless as long as its string stays.
void RegisterMarbleComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<MarbleController>("MarbleController")
        .Field("nailResult", &MarbleController::nailResult)
        .Field("highlight", &MarbleController::highlight)
        .Field("hand", &MarbleController::hand)
        .Field("nailMask", &MarbleController::nailMask)
        .Field("nailLayers", &MarbleController::nailLayers)
        .Field("highLayerGO", &MarbleController::highLayerGO)
        .Field("highLayerRims", &MarbleController::highLayerRims)
        .Field("lowLayerRims", &MarbleController::lowLayerRims)
        .Field("borders", &MarbleController::borders)
        .Field("rims", &MarbleController::rims)
        .Field("brush", &MarbleController::brush)
        .Field("topBrush", &MarbleController::topBrush)
        .Field("layerTrans", &MarbleController::layerTrans)
        .Field("bowl", &MarbleController::bowl)
        .Field("water", &MarbleController::water)
        .Field("glistenVFX", &MarbleController::glistenVFX);
    ComponentRegistry::Register<MarbleRim>("MarbleRim").Field("layer", &MarbleRim::layer);
    ComponentRegistry::Register<MarbleBorder>("MarbleBorder").Field("border", &MarbleBorder::border);
    // Template name and member differ here: the template's myIcon fills the item's icon.
    CoreUI::RegisterListItem<MarbleItem>("MarbleItem").Field("myIcon", &MarbleItem::icon);
    CoreUI::RegisterListItem<MarbleColorItem>("MarbleColorItem");
    // The two popups fill the same scroll member from differently named fields, myScroll here and
    // colorScroll below.
    CoreUI::RegisterListPopup<ChooseMarblePopup>("ChooseMarblePopup").Field("myScroll", &ChooseMarblePopup::scroll);
    CoreUI::RegisterListPopup<ChooseMarbleColorsPopup>("ChooseMarbleColorsPopup")
        .Field("colorScroll", &ChooseMarbleColorsPopup::scroll);
}

void BindMarbleSlots() {
    using CoreUI::UIManager;
    // These two slots are what SpawnChooseMarblePopup and SpawnChooseMarbleColorsPopup in the
    // station's flow depend on.
    UIManager::BindScreen(CoreUI::SpawnSlot::ChooseMarblePopup, &UIManager::chooseMarblePop, &ChooseMarblePopup::Show);
    UIManager::BindScreen(CoreUI::SpawnSlot::ChooseMarbleColorsPopup, &UIManager::chooseMarbleColorsPop,
                          &ChooseMarbleColorsPopup::Show);
}

}  // namespace GamePlay
