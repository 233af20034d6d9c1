/*
 * Pairs two particle systems with their loop flags by array index and leaves starting, stopping
 * and visibility to the base class.
 */
#include "shared/fx/DoubleVFXController.h"

namespace GamePlay {

void DoubleVFXController::Play(Engine::Transform* parent, bool isLoop1, bool isLoop2) {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps1, ps2};
    const bool loops[] = {isLoop1, isLoop2};
    PlaySystems(parent, systems, loops);
}

void DoubleVFXController::Stop() {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps1, ps2};
    StopSystems(systems);
}

}  // namespace GamePlay
