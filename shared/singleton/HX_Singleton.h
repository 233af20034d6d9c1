#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "shared/singleton/TypeName.h"

// Base of the SDK layer's managers. Instance() finds the T in the scene, or makes one on an object
// named after T (without namespace) when there is none, so an SDK call never finds its manager
// missing. Once the held T has been destroyed (the app is quitting), Instance() hands out null for
// good: a late call-back must not bring a manager back to life during shutdown. A subclass that
// overrides OnDestroy calls HX_Singleton<T>::OnDestroy().
template <class T>
class HX_Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        if (_isQuit) return nullptr;
        if (!instance) {
            T* found = Engine::World::Get().FindObjectOfType<T>();
            if (!found) found = Engine::GameObject::Create(TypeName::Short<T>())->template AddComponent<T>();
            instance = found;
        }
        return instance.Get();
    }

    // Forgets the held instance, and that it was destroyed, so the next scene can make a fresh one
    // (scene teardown, tests).
    static void Reset() {
        instance.Reset();
        _isQuit = false;
    }
    // Whether a live instance is held.
    static bool Exists() { return static_cast<bool>(instance); }

protected:
    HX_Singleton() = default;

    void OnDestroy() override {
        if (instance.id() == id()) _isQuit = true;
    }

private:
    static inline Engine::Ref<T> instance;
    static inline bool _isQuit = false;
};
