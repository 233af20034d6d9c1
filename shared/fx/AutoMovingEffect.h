#pragma once
#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

namespace GamePlay {

// A world object that glides to beginPos and then to endPos in `duration` seconds each, round and
// round, for as long as the behaviour is enabled. It sets off from wherever it stands, without a
// jump to beginPos first. Runs on game time.
class AutoMovingEffect : public Engine::Behaviour {
public:
    Engine::Vec3 beginPos;
    Engine::Vec3 endPos;
    float duration = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GamePlay
