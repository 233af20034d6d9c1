/*
 * Matches three particle systems to three loop flags by index, so isLoop3 governs ps3, and lets
 * the base class start and stop them together.
 */
#include "shared/fx/TripleVFXController.h"

namespace GamePlay {

void TripleVFXController::Play(Engine::Transform* parent, bool isLoop1, bool isLoop2, bool isLoop3) {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps1, ps2, ps3};
    const bool loops[] = {isLoop1, isLoop2, isLoop3};
    PlaySystems(parent, systems, loops);
}

void TripleVFXController::Stop() {
    const Engine::Ref<Engine::ParticleSystem> systems[] = {ps1, ps2, ps3};
    StopSystems(systems);
}

}  // namespace GamePlay
