#pragma once
#include "core/gameplay/StationView.h"
#include <memory>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class Sprite;
}

namespace GamePlay {

// What the sequencer asks of the marble station.
class MarbleStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    // The customer's finger image, for the station's own hand.
    virtual void SetHandSprite(std::shared_ptr<Engine::Sprite> sp2) = 0;
    // false when the pattern cannot be loaded or one is already chosen: nothing is recorded then.
    virtual bool OnChooseMarble(int id) = 0;
    virtual void OnTryMarbleColor(Engine::Color color) = 0;
    // true only while a ring is guided and waits for its colour; a colour offered at any other time
    // (a second Done during a drop, or after the last ring) must be neither dropped nor recorded.
    virtual bool IsWaitingForColor() const = 0;
    virtual void OnChooseMarbleColor(Engine::Color color) = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
