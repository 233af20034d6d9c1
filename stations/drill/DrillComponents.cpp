/*
 * Registers the drill station's behaviours, the drag pad and UIManager's link to that pad.
 * Templates supply the scene references, while state that changes during play is left to the
 * behaviours themselves.
 */
#include "stations/drill/DrillComponents.h"

#include "core/ui/UIManager.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/drill/DragDrill.h"
#include "stations/drill/Dragger.h"
#include "stations/drill/DryNailModel.h"
#include "stations/drill/NailCleanController.h"

namespace GamePlay {

void RegisterDrillComponents() {
    using Engine::ComponentRegistry;
    // partsParent, count and the two flags are left out on purpose: NailCleanController::Init sets
    // them afresh for each run.
    ComponentRegistry::Register<NailCleanController>("NailCleanController")
        .Field("baseNail", &NailCleanController::baseNail)
        .Field("drillTrans", &NailCleanController::drillTrans)
        .Field("parts", &NailCleanController::parts)
        .Field("drillBase", &NailCleanController::drillBase)
        .Field("drillHandle", &NailCleanController::drillHandle)
        .Field("drillSpinC", &NailCleanController::drillSpinC)
        .Field("vfx", &NailCleanController::vfx)
        .Field("glistenVFX", &NailCleanController::glistenVFX);
    // No fields here: a flake works from its own constants.
    ComponentRegistry::Register<DryNailModel>("DryNailModel");
    ComponentRegistry::Register<DragDrill>("DragDrill");
    // The template's mySound is only a starting value, because Dragger::Init replaces it with the
    // sound it is given.
    ComponentRegistry::Register<Dragger>("Dragger").Field("mySound", &Dragger::mySound);

    // The drag pad lives in the game scene; UIManager reaches it through this field.
    ComponentRegistry::Register<CoreUI::UIManager>("UIManager").Field("dragger", &CoreUI::UIManager::dragger);
    CoreUI::UIManager::BindDragger<Dragger>();
}

}  // namespace GamePlay
