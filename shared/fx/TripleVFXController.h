#pragma once
#include "shared/fx/VFXController.h"

namespace GamePlay {

// Three particle systems started together, for scenes that want a richer effect.
class TripleVFXController : public VFXController {
public:
    Engine::Ref<Engine::ParticleSystem> ps1;
    Engine::Ref<Engine::ParticleSystem> ps2;
    Engine::Ref<Engine::ParticleSystem> ps3;

    // parent null: the effect stays where it is.
    void Play(Engine::Transform* parent, bool isLoop1, bool isLoop2, bool isLoop3);
    void Stop();
};

}  // namespace GamePlay
