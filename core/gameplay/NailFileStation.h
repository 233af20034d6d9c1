#pragma once
#include "core/gameplay/StationView.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the filing station: to start once the polish has gone, and to leave
// once the player has picked a decoration.
class NailFileStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
