/*
 * Tells the component registry which effect behaviours exist and which of their members can be set
 * by name. Each entry ties a string to a type, and each field ties a string to a pointer to
 * member, so templates depend on the strings and not on the C++ names. It has to run before a
 * template that uses these components is built.
 */
#include "shared/fx/EffectComponents.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "shared/fx/AutoFading.h"
#include "shared/fx/AutoMovingAnchorPosEffect.h"
#include "shared/fx/AutoMovingEffect.h"
#include "shared/fx/DoubleVFXController.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "shared/fx/SkeletonGraphicController.h"
#include "shared/fx/TripleVFXController.h"

namespace GamePlay {

void RegisterEffectComponents() {
    // Keeps its value between calls, so the registrations below run on the first call only.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using Engine::ComponentRegistry;

    ComponentRegistry::Register<SingleVFXController>("SingleVFXController").Field("ps", &SingleVFXController::ps);
    // The Field calls chain on what Register returns, so one statement describes one type.
    ComponentRegistry::Register<DoubleVFXController>("DoubleVFXController")
        .Field("ps1", &DoubleVFXController::ps1)
        .Field("ps2", &DoubleVFXController::ps2);
    ComponentRegistry::Register<TripleVFXController>("TripleVFXController")
        .Field("ps1", &TripleVFXController::ps1)
        .Field("ps2", &TripleVFXController::ps2)
        .Field("ps3", &TripleVFXController::ps3);

    ComponentRegistry::Register<SkeletonGraphicController>("SkeletonGraphicController")
        .Field("characterUI", &SkeletonGraphicController::characterUI);
    ComponentRegistry::Register<SkeletonAnimatorController>("SkeletonAnimatorController")
        .Field("myAnim", &SkeletonAnimatorController::myAnim)
        .Field("skeletonAnim", &SkeletonAnimatorController::skeletonAnim);

    ComponentRegistry::Register<AutoFading>("AutoFading")
        .Field("mySp", &AutoFading::mySp)
        .Field("time", &AutoFading::time);
    // RETURN_FACTOR is a compile-time constant shared by all instances, so it has no field here.
    ComponentRegistry::Register<AutoMovingAnchorPosEffect>("AutoMovingAnchorPosEffect")
        .Field("myRect", &AutoMovingAnchorPosEffect::myRect)
        .Field("beginPos", &AutoMovingAnchorPosEffect::beginPos)
        .Field("endPos", &AutoMovingAnchorPosEffect::endPos)
        .Field("duration", &AutoMovingAnchorPosEffect::duration);
    // There is no target field, because this effect moves the object it sits on.
    ComponentRegistry::Register<AutoMovingEffect>("AutoMovingEffect")
        .Field("beginPos", &AutoMovingEffect::beginPos)
        .Field("endPos", &AutoMovingEffect::endPos)
        .Field("duration", &AutoMovingEffect::duration);
}

}  // namespace GamePlay
