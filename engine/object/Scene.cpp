/*
 * Holds a scene's name, build index and root objects, and finds roots by name.
 */
#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}

Scene::~Scene() = default;

// Checks roots only, inactive ones included; the first match wins.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : rootList)
        if (root->name() == name) return root.get();
    return nullptr;
}

}  // namespace Engine
