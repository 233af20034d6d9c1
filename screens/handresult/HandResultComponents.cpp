/*
 * Ties four component types of the hand result screen to the names that templates use for them, so
 * that a template can supply their pictures, transforms and settings. Each chain names a type and
 * then pairs field names with members or setters. The hand's controller later reads what was bound
 * here when it sets up the hand, its nails and the light ray.
 */
#include "screens/handresult/HandResultComponents.h"

#include "engine/app/SpriteStore.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/handresult/HandResultController.h"
#include "screens/handresult/HandResultPart.h"
#include "screens/handresult/HandResultUIController.h"
#include "screens/handresult/LightRayRenderer.h"
#include "shared/fx/DoubleVFXController.h"

namespace GamePlay {

// The quoted names are the contract with the templates: a C++ member can be renamed freely, but a
// changed string no longer matches templates written with the old one.
void RegisterHandResultComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<HandResultPart>("HandResultPart")
        .Field("nail", &HandResultPart::nail)
        .Field("highlight", &HandResultPart::highlight)
        .Field("stencilRect", &HandResultPart::stencilRect)
        .Field("stencilIcon", &HandResultPart::stencilIcon)
        .Field("accessory", &HandResultPart::accessory)
        .Field("marbleMask", &HandResultPart::marbleMask)
        .Field("marbleLayersTrans", &HandResultPart::marbleLayersTrans)
        .Field("marbleLayers", &HandResultPart::marbleLayers)
        .Field("paintMask", &HandResultPart::paintMask)
        .Field("nailPainting", &HandResultPart::nailPainting);
    // Init and AfterPhotograph test these references before use, and skip null entries in parts,
    // so an unbound one drops only its own step.
    ComponentRegistry::Register<HandResultController>("HandResultController")
        .Field("bg", &HandResultController::bg)
        .Field("hand", &HandResultController::hand)
        .Field("nailShadow", &HandResultController::nailShadow)
        .Field("parts", &HandResultController::parts)
        .Field("vfx", &HandResultController::vfx)
        .Field("lightray", &HandResultController::lightray);
    // Values go through the SpriteRenderer setters instead of into members, and the sprite is
    // first loaded by the SpriteStore. HandResultController::Init sets its own picture on the
    // SpriteRenderer it finds on the lightray object, replacing a sprite given there.
    ComponentRegistry::Register<LightRayRenderer>("LightRayRenderer")
        .Resource("sprite", &Engine::SpriteRenderer::SetSprite, &Engine::SpriteStore::LoadForField)
        .Field("color", &Engine::SpriteRenderer::SetColor)
        .Field("sortingOrder", &Engine::SpriteRenderer::SetSortingOrder);
    // The type lives in CoreUI, but its registered name carries no namespace.
    ComponentRegistry::Register<CoreUI::HandResultUIController>("HandResultUIController")
        .Field("myBtn", &CoreUI::HandResultUIController::myBtn)
        .Field("amazing", &CoreUI::HandResultUIController::amazing)
        .Field("banner", &CoreUI::HandResultUIController::banner)
        .Field("congrats", &CoreUI::HandResultUIController::congrats);
}

}  // namespace GamePlay
