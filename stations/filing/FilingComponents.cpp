/*
 * Registers the filing station so that templates can create it and fill in its sprites and
 * effects.
 */
#include "stations/filing/FilingComponents.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/filing/NailFileController.h"

namespace GamePlay {

void RegisterFilingComponents() {
    // myData, shapeData and isFilingNail are not template fields, because NailFileController::Init
    // sets them from the chosen nail.
    Engine::ComponentRegistry::Register<NailFileController>("NailFileController")
        .Field("nailResult", &NailFileController::nailResult)
        .Field("highlight", &NailFileController::highlight)
        .Field("form", &NailFileController::form)
        .Field("file", &NailFileController::file)
        .Field("vfx", &NailFileController::vfx)
        .Field("glistenVFX", &NailFileController::glistenVFX);
}

}  // namespace GamePlay
