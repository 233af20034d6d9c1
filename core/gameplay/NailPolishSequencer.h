#pragma once
#include <memory>

#include "core/data/ColorDataSO.h"
#include "core/data/NailFullData.h"

namespace Engine {
class Behaviour;
}

namespace GamePlay {

// What the polish station and its shape and colour popup need of the step sequencer: the
// operations they call back into, and the design it keeps. The sequencer (GamePlayController)
// implements it and makes itself current when its gameplay objects come up, so the station and the
// popup (spawned into another layer) reach it without knowing the whole sequencer.
class NailPolishSequencer {
public:
    virtual ~NailPolishSequencer() = default;

    // The shape chooser: stores NailDataSO "NailDataSO/" + id as the shape and hands it to the
    // station with the current form id.
    virtual void SetDataNailPolish(int id) = 0;
    // A colour item: stores the colour, brings the brush in, and closes the popup through its Done.
    virtual void ChooseColorNailPolish(std::shared_ptr<const ColorDataSO> so) = 0;
    // The popup's Done: starts the rubbing.
    virtual void ConfirmNailPolishColor() = 0;
    // The rubbing reached its end.
    virtual void OnCompleteNailPolish() = 0;
    // The form has slid off: filing starts.
    virtual void StartFilingNail() = 0;
    // The design being made, for the popup's "already chosen" check.
    virtual const NailFullData& currentNailData() const = 0;

    // The sequencer in charge now, or null. It is held by a checked handle of its behaviour, so a
    // destroyed sequencer reads as absent.
    static NailPolishSequencer* Current();
    // `owner` must be the sequencer's own behaviour (it is cast back to this interface); null clears.
    static void SetCurrent(Engine::Behaviour* owner);
};

}  // namespace GamePlay
