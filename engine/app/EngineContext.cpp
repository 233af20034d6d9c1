#include "engine/app/EngineContext.h"

#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace Engine {
namespace {
// Below everything: read by every other subsystem, and by objects' hooks while they are torn down.
std::vector<SubsystemEntry> Foundation() { return {Time::Subsystem(), Input::Subsystem()}; }

// Above everything: behaviours start tasks and tweens, so the world goes first at shutdown and its
// objects still find both while their OnDestroy runs.
std::vector<SubsystemEntry> ObjectModel() {
    return {TaskScheduler::Subsystem(), Tween::Subsystem(), World::Subsystem()};
}

std::vector<SubsystemEntry> InOrder(std::span<const SubsystemEntry> applicationLayer) {
    std::vector<SubsystemEntry> order = Foundation();
    order.insert(order.end(), applicationLayer.begin(), applicationLayer.end());
    for (const SubsystemEntry& entry : ObjectModel()) order.push_back(entry);
    return order;
}

void CreateAll(const std::vector<SubsystemEntry>& order) {
    for (const SubsystemEntry& entry : order)
        if (entry.create) entry.create();
}

void DestroyAll(const std::vector<SubsystemEntry>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (it->destroy) it->destroy();
}
}  // namespace

EngineContext::EngineContext(std::span<const SubsystemEntry> applicationLayer) : subsystems(InOrder(applicationLayer)) {
    CreateAll(subsystems);
}

EngineContext::~EngineContext() { DestroyAll(subsystems); }

std::vector<std::string> EngineContext::Order() const {
    std::vector<std::string> names;
    for (const SubsystemEntry& entry : subsystems) names.emplace_back(entry.name);
    return names;
}

void ResetEngineState() {
    const std::vector<SubsystemEntry> core = InOrder({});
    DestroyAll(core);
    CreateAll(core);
}

}  // namespace Engine
