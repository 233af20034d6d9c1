#pragma once
#include "engine/object/Behaviour.h"
#include "engine/task/Task.h"

namespace GamePlay {

// One flake of dry skin on a nail: a trigger polygon on a weightless body. The drill's burr knocks
// it off once; it flies, falls and hides a second later. It counts as removed once its collider is
// off, so a second touch finds nothing to count.
class DryNailModel : public Engine::Behaviour {
public:
    static constexpr const char* DRILL_TAG = "Drill";
    static constexpr float FLY_GRAVITY = 5;
    static constexpr float FLY_IMPULSE = 4;
    static constexpr float HIDE_SECONDS = 1;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void Falling();
    void Fly();
    Engine::Task DelayToHide();
};

}  // namespace GamePlay
