/*
 * Declares an abstract interface with no state of its own: a concrete station supplies each
 * method, and forward declarations suffice here because the sprite and the nail data are passed as
 * shared pointers.
 */
#pragma once
#include <memory>

#include "engine/object/Behaviour.h"

namespace Engine {
class Sprite;
}

namespace GamePlay {

struct NailDataSO;

// What the sequencer asks of the powder polish station.
class NailPolishStation : public Engine::Behaviour {
public:
    virtual void Init() = 0;
    virtual void SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2) = 0;
    virtual void MoveForm() = 0;
    virtual void SetData(std::shared_ptr<const NailDataSO> nailSO, int formId) = 0;
    virtual void ChooseColor() = 0;
    virtual void ConfirmNailColor() = 0;
    virtual void OnComplete() = 0;
    virtual void InitBrushOnTut() = 0;
};

}  // namespace GamePlay
