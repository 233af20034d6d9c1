#pragma once
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the filing station: to start once the polish has gone, and to leave
// once the player has picked a decoration.
class NailFileStation : public Engine::Behaviour {
public:
    virtual void Init() = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
