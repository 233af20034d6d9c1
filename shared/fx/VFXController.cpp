#include "shared/fx/VFXController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"

namespace GamePlay {

namespace {

// Effects authored under a canvas carry a rectangle transform; world effects a plain one, where the
// anchored position is the local x and y (depth is left alone so the effect keeps its layer).
void ResetPlacement(Engine::Transform& t) {
    t.SetLocalScale({1, 1, 1});
    if (t.IsRectTransform()) {
        auto& rect = static_cast<Engine::RectTransform&>(t);
        rect.SetAnchoredPosition({0, 0});
        return;
    }
    const Engine::Vec3 p = t.localPosition();
    t.SetLocalPosition({0, 0, p.z});
}

}  // namespace

void VFXController::PlaySystems(Engine::Transform* parent, std::span<const Engine::Ref<Engine::ParticleSystem>> systems,
                                std::span<const bool> loops) {
    if (parent) {
        transform()->SetParent(parent);
        ResetPlacement(*transform());
    }
    for (std::size_t i = 0; i < systems.size(); ++i) {
        if (Engine::ParticleSystem* ps = systems[i].Get()) {
            ps->SetLoop(i < loops.size() && loops[i]);
        } else {
            Engine::Log::Warning("effect '" + gameObject()->name() + "': particle system " + std::to_string(i + 1) +
                                 " of " + std::to_string(systems.size()) + " is not set");
        }
    }
    gameObject()->SetActive(true);
    for (const auto& ps : systems)
        if (ps) ps->Stop();
    for (const auto& ps : systems)
        if (ps) ps->Play();
}

void VFXController::StopSystems(std::span<const Engine::Ref<Engine::ParticleSystem>> systems) {
    for (const auto& ps : systems)
        if (ps) ps->Stop();
    gameObject()->SetActive(false);
}

}  // namespace GamePlay
