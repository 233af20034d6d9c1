#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace Engine {

class Scene;

// Casts a component to T. Components are looked up by type many times a frame (every interface
// walk asks each object for its widgets), and a dynamic_cast down a deep hierarchy compares type
// names; so the answer for each concrete class is worked out once, with one dynamic_cast, and
// afterwards found by the identity of the class's type_info. Answers are kept per thread.
template <class T, class From>
T* CastComponent(From* component) {
    if (!component) return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    // Plain arrays: nothing to construct or destroy per thread, so a thread's exit runs no code of
    // ours. A lookup with more concrete classes than room falls back to the cast.
    constexpr int ROOM = 64;
    static thread_local Known known[ROOM];
    static thread_local int count = 0;
    const std::type_info* type = &typeid(*component);
    char* base = reinterpret_cast<char*>(const_cast<std::remove_const_t<From>*>(component));
    for (int i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].is ? reinterpret_cast<T*>(base + known[i].offset) : nullptr;
    T* typed = dynamic_cast<T*>(component);
    if (count < ROOM)
        known[count++] = {type, typed ? reinterpret_cast<const char*>(typed) - static_cast<const char*>(base) : 0,
                          typed != nullptr};
    return typed;
}

// A node of the scene tree. It owns its components (the first is always its transform) and its
// children; everything else refers to it through Ref<GameObject>.
class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Ends the object (or component) at the end of the frame: refs read null from then on.
    static void Destroy(Object* object);
    // Ends it now; for scene teardown and tests. Never call it on an object whose code is running.
    static void DestroyImmediate(Object* object);

    explicit GameObject(std::string name);
    ~GameObject() override;

    Transform* transform() const { return transformComponent; }
    template <class T>
    T* transformAs() const {
        return CastComponent<T>(transformComponent);
    }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    void SetActive(bool value);
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    bool isDestroying() const { return destroyQueued; }

    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }
    int layer() const { return objectLayer; }
    void SetLayer(int value) { objectLayer = value; }

    GameObject* parentObject() const { return parentNode; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return childList; }
    Scene* scene() const;
    // A descendant by path ("Panel/Done"); empty path is this object.
    GameObject* Find(std::string_view path) const;

    // Replaces the transform by another kind (a rectangle transform), keeping local values.
    template <class T>
    T* ReplaceTransform();

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Component;

    Component* AttachComponent(std::unique_ptr<Component> component);
    void SwapTransform(std::unique_ptr<Transform> replacement);
    void RefreshActivation();
    void Detach(std::unique_ptr<GameObject>& out);
    void QueueDestroyRecursive();
    void RunDestroyHooks();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::vector<std::unique_ptr<Component>> componentList;
    std::vector<std::unique_ptr<GameObject>> childList;
    Transform* transformComponent = nullptr;
    GameObject* parentNode = nullptr;
    Scene* rootScene = nullptr;  // set on roots only
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool active = true;
    bool destroyQueued = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    static_assert(!std::is_base_of_v<Transform, T>, "use ReplaceTransform for transforms");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : componentList)
        if (auto* typed = CastComponent<T>(c.get()); typed && !c->destroyed) return typed;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : componentList) {
        if (auto* typed = CastComponent<T>(c.get()); typed && !c->destroyed) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : childList) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* node = this; node; node = node->parentNode)
        if (T* c = node->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    if (auto* existing = CastComponent<T>(transformComponent)) return existing;
    auto replacement = std::make_unique<T>();
    T* raw = replacement.get();
    SwapTransform(std::move(replacement));
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// Shows or hides an object the template may have left unset; nothing happens for a null one.
inline void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
inline void SetShown(Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace Engine
