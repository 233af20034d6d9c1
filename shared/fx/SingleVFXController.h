#pragma once
#include "shared/fx/VFXController.h"

namespace GamePlay {

// One particle system: the stations' dust, bursts and sparkles, the furniture shop's upgrade.
class SingleVFXController : public VFXController {
public:
    Engine::Ref<Engine::ParticleSystem> ps;

    // parent null: the effect stays where it is.
    void Play(Engine::Transform* parent, bool isLoop1);
    void Stop();
};

}  // namespace GamePlay
