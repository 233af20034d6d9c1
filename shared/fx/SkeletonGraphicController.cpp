/*
 * Forwards skin and animation requests to the figure when there is one, and runs delayed callbacks
 * as tasks on this behaviour.
 */
#include "shared/fx/SkeletonGraphicController.h"

#include <algorithm>
#include <utility>

#include "engine/fx/Skeleton.h"
#include "engine/fx/SkeletonAnimationState.h"
#include "engine/fx/SkeletonGraphic.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"

namespace GamePlay {

void SkeletonGraphicController::SetSkin(std::string skin_name) {
    std::erase(skin_name, ' ');
    if (Engine::SkeletonGraphic* figure = characterUI.Get()) {
        Engine::Skeleton* skeleton = figure->skeleton();
        // The figure can exist before its skeleton does, so only the pose resets depend on the
        // skeleton; the skin is passed on either way.
        if (skeleton) skeleton->SetSlotsToSetupPose();
        figure->SetSkin(skin_name);
        if (skeleton) skeleton->SetSlotsToSetupPose();
    }
    // Outside the figure check, so the object is shown even when characterUI is not set.
    gameObject()->SetActive(true);
}

void SkeletonGraphicController::PlayAnimationNoLoop(const std::string& animation_name, int layer) {
    if (Engine::SkeletonGraphic* figure = characterUI.Get()) figure->SetAnimation(layer, animation_name, false);
}

void SkeletonGraphicController::PlayAnimationLooped(const std::string& animation_name, int layer) {
    if (Engine::SkeletonGraphic* figure = characterUI.Get()) figure->SetAnimation(layer, animation_name, true);
}

// The argument's type picks the overload: 2.0f waits two seconds, 2 waits two frames, and a plain
// double is ambiguous and does not compile.
void SkeletonGraphicController::StartDelayAction(float time, CallBack act) {
    if (time <= 0) {
        if (act) act();
        return;
    }
    StartTask(DelayByTimeCorou(time, std::move(act)));
}

void SkeletonGraphicController::StartDelayAction(int frame, CallBack act) {
    if (frame <= 0) {
        if (act) act();
        return;
    }
    StartTask(DelayByFrameCorou(frame, std::move(act)));
}

Engine::Task SkeletonGraphicController::DelayByTimeCorou(float time, CallBack act) {
    co_await Engine::Wait::Seconds(time);
    if (act) act();
}

// act is taken by value so the coroutine owns it across the waits.
Engine::Task SkeletonGraphicController::DelayByFrameCorou(int frame, CallBack act) {
    for (int i = 0; i < frame; ++i) co_await Engine::Wait::EndOfFrame();
    if (act) act();
}

void SkeletonGraphicController::ResetAnim() {
    Engine::SkeletonGraphic* figure = characterUI.Get();
    if (!figure || !figure->skeleton()) return;
    // Tracks go first, since one still playing could pose the slots again after the reset.
    figure->state()->ClearTracks();
    figure->skeleton()->SetSlotsToSetupPose();
}

}  // namespace GamePlay
