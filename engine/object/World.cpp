/*
 * Owns the two scenes, calls the registered behaviours in each frame phase and carries out queued
 * destruction. Behaviours are held as plain pointers that Register and Unregister keep current,
 * and the pass counter with the holes flag lets them come and go while a pass runs. Start is
 * called only from RunUpdate, so the fixed and late phases skip a behaviour until then.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/object/Behaviour.h"

namespace Engine {

World& World::Get() { return SubsystemSlot<World>::Get(); }

SubsystemEntry World::Subsystem() { return SubsystemSlot<World>::Entry("world"); }

World::~World() {
    // In the destructor's body every member is still whole, so the objects' OnDestroy hooks may
    // still reach the world.
    destroyQueue.clear();
    while (!active->rootList.empty()) GameObject::DestroyImmediate(active->rootList.back().get());
    while (!persistent->rootList.empty()) GameObject::DestroyImmediate(persistent->rootList.back().get());
}

World::World()
    : active(std::make_unique<Scene>("Untitled", -1)), persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

void World::Register(Behaviour* behaviour) { behaviours.push_back(behaviour); }

void World::Unregister(Behaviour* behaviour) {
    auto it = std::find(behaviours.begin(), behaviours.end(), behaviour);
    if (it == behaviours.end()) return;
    // Erasing during a pass would shift later entries and make the loop skip one, so the slot is
    // nulled and Compact removes it afterwards.
    if (iterating > 0) {
        *it = nullptr;
        holes = true;
    } else {
        behaviours.erase(it);
    }
}

// Passes may nest, so the list shrinks only when the outermost one has ended.
void World::Compact() {
    if (iterating > 0 || !holes) return;
    std::erase(behaviours, nullptr);
    holes = false;
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours.begin(), behaviours.end(), [](auto* b) { return b != nullptr; }));
}

template <class Fn>
void World::ForEachBehaviour(Fn&& fn) {
    ++iterating;
    // Behaviours added during the pass wait for the next frame.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a Register call inside fn may reallocate the vector.
        Behaviour* b = behaviours[i];
        if (b && b->isActiveAndEnabled()) fn(*b);
    }
    --iterating;
    Compact();
}

void World::RunFixedUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.started) b.FixedUpdate();
    });
}

// Two passes, so the Start calls of this frame come before its first Update. A behaviour
// registered during the first pass is seen by the second, where the started check holds back its
// Update until it has had its Start.
void World::RunUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (!b.started) {
            b.started = true;
            b.Start();
        }
    });
    ForEachBehaviour([](Behaviour& b) {
        if (b.started) b.Update();
    });
}

void World::RunLateUpdate() {
    ForEachBehaviour([](Behaviour& b) {
        if (b.started) b.LateUpdate();
    });
}

void World::QueueDestroy(ObjectId id) { destroyQueue.push_back(id); }

void World::FlushDestroys() {
    // OnDestroy hooks may destroy more; a few rounds settle any sane cascade.
    for (int round = 0; round < 16 && !destroyQueue.empty(); ++round) {
        // Hooks may queue more while this batch runs, so it is swapped into a local list first. An
        // id queued twice finds no object the second time, and whatever remains after 16 rounds
        // waits for the next call.
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue);
        for (ObjectId id : queue)
            if (Object* object = Object::Find(id)) GameObject::DestroyImmediate(object);
    }
}

// Given a child, this climbs to its topmost ancestor and moves the whole tree.
void World::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    while (root->parentObject()) root = root->parentObject();
    if (root->rootScene == persistent.get()) return;
    std::unique_ptr<GameObject> owned;
    root->Detach(owned);
    if (!owned) return;
    owned->rootScene = persistent.get();
    persistent->rootList.push_back(std::move(owned));
}

Scene& World::ReplaceActiveScene(std::string name, int buildIndex) {
    while (!active->rootList.empty()) GameObject::DestroyImmediate(active->rootList.back().get());
    // Replaced only once emptied, so hooks still see the old scene; references to that scene end
    // here.
    active = std::make_unique<Scene>(std::move(name), buildIndex);
    return *active;
}

GameObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Panel/Done" becomes root "Panel" and rest "Done"; without a slash the rest is empty.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Scene* scene : {active.get(), persistent.get()})
        if (GameObject* root = scene->FindRoot(rootName))
            if (GameObject* found = root->Find(rest)) return found;
    return nullptr;
}

// The persistent scene is emptied but kept, while the active one is replaced.
void World::Reset() {
    destroyQueue.clear();
    while (!active->rootList.empty()) GameObject::DestroyImmediate(active->rootList.back().get());
    while (!persistent->rootList.empty()) GameObject::DestroyImmediate(persistent->rootList.back().get());
    active = std::make_unique<Scene>("Untitled", -1);
}

}  // namespace Engine
