#pragma once
#include "shared/fx/VFXController.h"

namespace GamePlay {

// Two particle systems started together (the finished hand's celebration).
class DoubleVFXController : public VFXController {
public:
    Engine::Ref<Engine::ParticleSystem> ps1;
    Engine::Ref<Engine::ParticleSystem> ps2;

    // parent null: the effect stays where it is.
    void Play(Engine::Transform* parent, bool isLoop1, bool isLoop2);
    void Stop();
};

}  // namespace GamePlay
