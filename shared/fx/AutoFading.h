#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class SpriteRenderer;
}

namespace GamePlay {

// A sprite that breathes: from invisible white to opaque in `time` seconds and back, for as long as
// the behaviour is enabled. Runs on game time, so it holds still while a station pauses the game.
class AutoFading : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> mySp;
    float time = 1;  // seconds per half pulse

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace GamePlay
