#include "engine/template/ComponentRegistry.h"

#include <memory>
#include <vector>

namespace Engine {

namespace {

std::vector<std::unique_ptr<ComponentType>>& Types() {
    static std::vector<std::unique_ptr<ComponentType>> types;
    return types;
}

ComponentType* FindIn(std::string_view name) {
    for (auto& type : Types())
        if (type->name() == name) return type.get();
    return nullptr;
}

// The plain transform is the engine's own: every object has one, so every template may set it.
void EnsureBuiltIns();

}  // namespace

ComponentType& ComponentRegistry::Add(std::string name, const std::type_info& type, ComponentType::Factory factory,
                                      bool isTransform) {
    EnsureBuiltIns();
    if (ComponentType* existing = FindIn(name)) {
        // Registering again (a second module init, a test) keeps the fields and takes the new maker.
        existing->info = &type;
        existing->factory = std::move(factory);
        existing->transformKind = isTransform;
        return *existing;
    }
    Types().push_back(std::make_unique<ComponentType>(std::move(name), type, std::move(factory), isTransform));
    return *Types().back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltIns();
    return FindIn(name);
}

std::string ComponentRegistry::NameOf(const std::type_info& type) {
    for (const auto& entry : Types())
        if (entry->type() == type) return entry->name();
    return "";
}

namespace {
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::RegisterTransform<Transform>("Transform")
        .Field("localPosition", &Transform::SetLocalPosition)
        .Field("localEulerAngles", &Transform::SetLocalEulerAngles)
        .Field("localScale", &Transform::SetLocalScale);
}
}  // namespace

}  // namespace Engine
