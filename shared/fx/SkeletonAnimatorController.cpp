#include "shared/fx/SkeletonAnimatorController.h"

#include <functional>
#include <utility>

#include "engine/fx/Skeleton.h"
#include "engine/fx/SkeletonAnimation.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"

namespace GamePlay {

void SkeletonAnimatorController::PlayState(const char* state) {
    if (!gameObject()->activeInHierarchy()) return;
    if (Engine::SkeletonAnimation* figure = myAnim.Get()) figure->PlayState(state);
}

void SkeletonAnimatorController::PaintAnim() { PlayState("Paint"); }

void SkeletonAnimatorController::StopAnim() { PlayState("Stop"); }

bool SkeletonAnimatorController::TrySetSkin(const std::string& skin) {
    Engine::SkeletonAnimation* figure = skeletonAnim.Get();
    Engine::Skeleton* skeleton = figure ? figure->skeleton() : nullptr;
    if (!skeleton) return false;
    // Straight on the pose, not through the component: an unknown skin is not worth a log line here.
    skeleton->SetSkin(skin);
    return true;
}

void SkeletonAnimatorController::SetNormalColorSkin(int id) {
    std::string skin = "Normal_" + std::to_string(id);
    if (TrySetSkin(skin)) return;
    // A disabled controller could not run the wait either, so it counts as inactive.
    if (isActiveAndEnabled()) StartTask(SetNormalColorSkinCorou(std::move(skin)));
}

Engine::Task SkeletonAnimatorController::SetNormalColorSkinCorou(std::string skin) {
    const std::function<bool()> built = [this] {
        Engine::SkeletonAnimation* figure = skeletonAnim.Get();
        return figure && figure->skeleton();
    };
    co_await Engine::Wait::Until(built);
    TrySetSkin(skin);
}

void SkeletonAnimatorController::SetGlowColorSkin(int id) { TrySetSkin("Glow_" + std::to_string(id)); }

void SkeletonAnimatorController::SetDefaultStencilBrushSkin() { TrySetSkin("default"); }

}  // namespace GamePlay
