#pragma once
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the drill cleaning station.
class NailCleanStation : public Engine::Behaviour {
public:
    virtual void Init() = 0;
    // One flake is gone.
    virtual void Count() = 0;
};

}  // namespace GamePlay
