#pragma once
#include "core/gameplay/StationView.h"
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the painting station.
class NailPaintingStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void SetData() = 0;
    virtual void SetMarkerColor(Engine::Color c) = 0;
    virtual void OnComplete() = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
