/*
 * Makes the station's behaviours known to the component registry under string names, and pairs
 * each exposed member with the field name a template uses for it. The work is done in a single
 * pass guarded by a static flag, so it has to run before templates that use these names are built.
 */
#include "stations/polish/PolishComponents.h"

#include "engine/fx/ScratchRevealMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/polish/FollowingMouse.h"
#include "stations/polish/NailPolishController.h"
#include "stations/polish/NailPolishUI.h"
#include "stations/polish/PowderPolishUIController.h"
#include "stations/polish/PowderUIController.h"

namespace GamePlay {

void RegisterPolishComponents() {
    // The flag is raised before the registrations start, so later calls return without touching
    // the registry.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using Engine::ComponentRegistry;

    // The strings are literals apart from the C++ names: renaming a member here does not rename
    // its template field, and changing a string breaks the templates that use it.
    ComponentRegistry::Register<NailPolishController>("NailPolishController")
        .Field("fullForm", &NailPolishController::fullForm)
        .Field("borderForm", &NailPolishController::borderForm)
        .Field("nailResult", &NailPolishController::nailResult)
        .Field("surfaceA", &NailPolishController::surfaceA)
        .Field("surfaceB", &NailPolishController::surfaceB)
        .Field("formTrans", &NailPolishController::formTrans)
        .Field("highlight", &NailPolishController::highlight)
        .Field("brush", &NailPolishController::brush)
        .Field("borderNail", &NailPolishController::borderNail)
        .Field("baseNail", &NailPolishController::baseNail)
        .Field("vfx", &NailPolishController::vfx)
        .Field("cardA", &NailPolishController::cardA)
        .Field("cardB", &NailPolishController::cardB);
    // Both masks have to be filled in before the behaviour is enabled. OnEnable skips a null mask
    // and, with its flag already set, does not come back for it later.
    ComponentRegistry::Register<NailPolishUI>("NailPolishUI")
        .Field("controller", &NailPolishUI::controller)
        .Field("CardManagerA", &NailPolishUI::CardManagerA)
        .Field("CardManagerB", &NailPolishUI::CardManagerB);
    ComponentRegistry::Register<FollowingMouse>("FollowingMouse")
        .Field("MIN_X", &FollowingMouse::MIN_X)
        .Field("MAX_X", &FollowingMouse::MAX_X)
        .Field("MIN_Y", &FollowingMouse::MIN_Y)
        .Field("MAX_Y", &FollowingMouse::MAX_Y);
    ComponentRegistry::Register<PowderUIController>("PowderUIController")
        .Field("myRect", &PowderUIController::myRect)
        .Field("hidePos", &PowderUIController::hidePos)
        .Field("showPos", &PowderUIController::showPos);
    // The fields are inherited from PowderUIController, but hidePos starts at -680 here instead of
    // -545. The slide's length and easing are virtual overrides rather than fields, so they are
    // not offered to templates.
    ComponentRegistry::Register<PowderPolishUIController>("PowderPolishUIController")
        .Field("myRect", &PowderPolishUIController::myRect)
        .Field("hidePos", &PowderPolishUIController::hidePos)
        .Field("showPos", &PowderPolishUIController::showPos);
}

}  // namespace GamePlay
