#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the painting station.
class NailPaintingStation : public Engine::Behaviour {
public:
    virtual void SetData() = 0;
    virtual void SetMarkerColor(Engine::Color c) = 0;
    virtual void OnComplete() = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
