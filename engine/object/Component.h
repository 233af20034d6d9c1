#pragma once
#include <memory>
#include <string>

#include "engine/object/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a game object. Components are owned by their object and die with it.
// The hooks follow the object's life: Awake once when it first becomes active, OnEnable/OnDisable
// each time it starts or stops being active and enabled, OnDestroy once before it is freed.
class Component : public Object {
public:
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& value) const { return tag() == value; }

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: the state in which a behaviour runs.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Loads ahead of time what this component will need once its object wakes (a picture, say),
    // while its template instance is still being built a piece at a time and nothing of it is
    // awake. The builder holds what it returns until the instance has woken, so the wake finds it
    // in the caches instead of loading it in one go with everything else.
    virtual std::shared_ptr<const void> Preload() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Engine-side follow-up of OnDisable that a subclass cannot forget to call.
    virtual void AfterDisable() {}

private:
    friend class GameObject;
    friend class World;
    // Keeps OnEnable and OnDisable paired whatever order the activation changes come in.
    void RefreshEnabledState();
    void RunAwake();
    void RunDestroy();

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enabledState = false;  // OnEnable called and OnDisable not yet
    bool destroyed = false;
};

}  // namespace Engine
