#pragma once
#include <mutex>

#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"

// Base of the game's managers (GameController, UIManager, DataBaseManager, SoundManager, ...): one
// lives in the game scene and everyone reaches it through Instance().
//
// The first T to wake up is held. A second T made later is neither held nor destroyed; it simply is
// not the one Instance() hands out. Once the held T is destroyed, Instance() looks for the first
// active T in the scene again, and holds that. A subclass that overrides Awake calls
// HSingleton<T>::Awake() first.
//
// The lookup is the one place in the game guarded by a lock, so a call from another thread never
// sees a half-made choice; everything else about the managers stays on the main thread.
template <class T>
class HSingleton : public Engine::Behaviour {
public:
    // The held T, else the first active T in the scene (then held), else null.
    static T* Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) _instance = Engine::World::Get().FindObjectOfType<T>();
        return _instance.Get();
    }

protected:
    HSingleton() = default;

    void Awake() override { RegisterInstance(); }

    // Holds this object unless a live instance is held already.
    void RegisterInstance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_instance) _instance = static_cast<T*>(this);
    }

private:
    static inline Engine::Ref<T> _instance;
    static inline std::mutex _lock;
};
