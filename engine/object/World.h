#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Subsystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace Engine {

class Behaviour;

// Everything alive: the active scene, the persistent scene, the behaviours to call each frame and the
// objects waiting to be destroyed at the end of the frame.
class World {
public:
    static World& Get();
    static SubsystemEntry Subsystem();
    // Destroys every object of both scenes, hooks included.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& activeScene() { return *active; }
    Scene& persistentScene() { return *persistent; }
    // Moves a root object into the persistent scene, so scene loads leave it alone.
    void DontDestroyOnLoad(GameObject* root);
    // Destroys every object of the active scene (hooks included) and starts an empty one.
    Scene& ReplaceActiveScene(std::string name, int buildIndex);

    // A root of either scene, or a descendant by "Root/Child/..." path.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Frame phases.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroys();

    // Destroys everything in both scenes now (tests and shutdown).
    void Reset();
    std::size_t behaviourCount() const;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class SubsystemSlot<World>;
    World();
    void Register(Behaviour* behaviour);
    void Unregister(Behaviour* behaviour);
    void QueueDestroy(ObjectId id);
    void Compact();
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<Behaviour*> behaviours;
    std::vector<ObjectId> destroyQueue;
    int iterating = 0;
    bool holes = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const Scene* scene : {active.get(), persistent.get()})
        for (const auto& root : scene->roots()) {
            auto more = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), more.begin(), more.end());
        }
    return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const Scene* scene : {active.get(), persistent.get()})
        for (const auto& root : scene->roots())
            if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

}  // namespace Engine
