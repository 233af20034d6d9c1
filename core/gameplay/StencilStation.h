#pragma once
#include "core/gameplay/StationView.h"
#include <memory>

#include "engine/object/Behaviour.h"

namespace GamePlay {

struct ColorDataSO;

// What the sequencer asks of the stencil station.
class StencilStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    // The player tries a stencil from the list; each try lays its sheet on afresh.
    virtual void OnChoosingStencil(int id) = 0;
    // The polish colour for the chosen stencil: the sheet takes it and the brush comes in.
    virtual void OnChoosingColor(std::shared_ptr<const ColorDataSO> so) = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
