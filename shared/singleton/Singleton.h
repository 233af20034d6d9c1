#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "shared/singleton/TypeName.h"

// A behaviour made on demand: Instance() finds the T in the scene, or makes one on an object named
// "_SingleBehaviour_<full type name>". No class of the game uses it today; it is kept for helpers
// that want a per-frame hook without being placed in a scene. Main thread only.
template <class T>
class Singleton : public Engine::Behaviour {
public:
    static T* Instance() {
        if (!_instance) {
            T* found = Engine::World::Get().FindObjectOfType<T>();
            if (!found)
                found = Engine::GameObject::Create("_SingleBehaviour_<" + TypeName::Full<T>() + ">")
                            ->template AddComponent<T>();
            _instance = found;
        }
        return _instance.Get();
    }

protected:
    Singleton() = default;

private:
    static inline Engine::Ref<T> _instance;
};
