/*
 * Wraps its one particle system and loop flag in one-element arrays, the form the base class takes
 * for every effect size.
 */
#include "shared/fx/SingleVFXController.h"

namespace GamePlay {

void SingleVFXController::Play(Engine::Transform* parent, bool isLoop1) {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps};
    const bool loops[] = {isLoop1};
    PlaySystems(parent, systems, loops);
}

void SingleVFXController::Stop() {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps};
    StopSystems(systems);
}

}  // namespace GamePlay
