/*
 * Keeps one shared handle to a behaviour, which SetCurrent overwrites and Current reads back.
 */
#include "core/gameplay/NailPolishSequencer.h"

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace GamePlay {

namespace {
Engine::Ref<Engine::Behaviour>& Held() {
    static Engine::Ref<Engine::Behaviour> held;
    return held;
}
}  // namespace

// The cross-cast also gives null for a behaviour that does not implement this interface.
NailPolishSequencer* NailPolishSequencer::Current() { return dynamic_cast<NailPolishSequencer*>(Held().Get()); }

void NailPolishSequencer::SetCurrent(Engine::Behaviour* owner) { Held() = owner; }

}  // namespace GamePlay
