#pragma once
#include "core/gameplay/StationView.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// What the sequencer asks of the accessory station.
class AccessoryStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    // The player tries an accessory from the list; each try replaces the last.
    virtual void OnChoosingAccessory(int id) = 0;
    // The popup's Done: the station waits for the press that places the accessory.
    virtual void OnConfirmAccessory() = 0;
    virtual void DestroyThis() = 0;
};

}  // namespace GamePlay
