#pragma once
#include <span>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace GamePlay {

// What the one-, two- and three-system effects share: an effect is its object plus a few particle
// systems that always start together from the beginning of their cycle.
class VFXController : public Engine::Behaviour {
protected:
    // Moves the effect under `parent` (when given) at scale 1 and anchored position 0, sets each
    // system's looping from `loops`, shows the object, then stops every system and starts them all
    // again, so a replay never continues a half-finished burst.
    void PlaySystems(Engine::Transform* parent, std::span<const Engine::Ref<Engine::ParticleSystem>> systems,
                     std::span<const bool> loops);
    // Stops every system and hides the object.
    void StopSystems(std::span<const Engine::Ref<Engine::ParticleSystem>> systems);
};

}  // namespace GamePlay
