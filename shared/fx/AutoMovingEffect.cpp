/*
 * Runs TwoLegLoop on the object's own local position while enabled, reading and writing it through
 * a Ref that is tested on each use.
 */
#include "shared/fx/AutoMovingEffect.h"

#include <functional>

#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "shared/fx/TwoLegLoop.h"

namespace GamePlay {

void AutoMovingEffect::OnEnable() {
    Engine::Transform* t = transform();
    Engine::Tween::Kill(t);
    const Engine::Ref<Engine::Transform> ref(t);
    const std::function<Engine::Vec3()> get = [ref] {
        const Engine::Transform* target = ref.Get();
        return target ? target->localPosition() : Engine::Vec3{};
    };
    const std::function<void(Engine::Vec3)> set = [ref](Engine::Vec3 value) {
        if (Engine::Transform* target = ref.Get()) target->SetLocalPosition(value);
    };
    // beginPos is the first leg's target, not a starting point; with duration 2 a full round lasts
    // 4 seconds.
    TwoLegLoop(t, get, set, beginPos, duration, endPos, duration);
}

void AutoMovingEffect::OnDisable() { Engine::Tween::Kill(transform()); }

}  // namespace GamePlay
