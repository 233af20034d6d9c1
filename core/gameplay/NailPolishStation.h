#pragma once
#include "core/gameplay/StationView.h"
#include <memory>

#include "engine/object/Behaviour.h"

namespace Engine {
class Sprite;
}

namespace GamePlay {

struct NailDataSO;

// What the sequencer asks of the powder polish station. The station lives above the sequencer and
// calls back through NailPolishSequencer; this is the other half of that contract.
class NailPolishStation : public Engine::Behaviour {
public:
    // What it is doing now, for the autoplayer and tests.
    virtual StationView View() const = 0;
    virtual void Init() = 0;
    // The form slides in; the shape and colour popup opens (not for the tutorial customer).
    virtual void MoveForm() = 0;
    virtual void SetData(std::shared_ptr<const NailDataSO> data, int formId) = 0;
    // The bare nails the drill left, shown under the powder.
    virtual void SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2) = 0;
    // The colour is chosen: the brush comes in.
    virtual void ChooseColor() = 0;
    // The colour is confirmed: the rubbing starts.
    virtual void ConfirmNailColor() = 0;
    // The tutorial customer's brush entrance.
    virtual void InitBrushOnTut() = 0;
    // The rubbing reached its end.
    virtual void OnComplete() = 0;
};

}  // namespace GamePlay
