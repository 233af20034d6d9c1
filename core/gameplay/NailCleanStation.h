#pragma once
#include "core/gameplay/StationView.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the drill cleaning station.
class NailCleanStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    // One flake is gone.
    virtual void Count() = 0;
};

}  // namespace GamePlay
