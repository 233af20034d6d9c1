/*
 * Builds and takes apart the tree of game objects. Create hangs an object under a parent or the
 * active scene; attaching components or flipping the active flag then runs the awake and enable
 * hooks. An object in the tree is owned by one list, its parent's children or the scene's roots,
 * and Detach moves it out of there. Destroy marks the object and queues its id with World, while
 * DestroyImmediate runs the hooks and frees at once.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace Engine {

GameObject::GameObject(std::string name) {
    objectName = std::move(name);
    auto t = std::make_unique<Transform>();
    t->owner = this;
    transformComponent = t.get();
    // SwapTransform relies on the transform being the front entry.
    componentList.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of attachment, the transform last.
    childList.clear();
    while (!componentList.empty()) componentList.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = owned.get();
    // A parent transform that has no game object counts as no parent, so the new object becomes a
    // root.
    if (parent && parent->gameObject()) {
        raw->parentNode = parent->gameObject();
        parent->gameObject()->childList.push_back(std::move(owned));
    } else {
        Scene& scene = World::Get().activeScene();
        raw->rootScene = &scene;
        scene.rootList.push_back(std::move(owned));
    }
    return raw;
}

// Only the topmost node holds the scene; an object outside any tree gives null.
Scene* GameObject::scene() const {
    const GameObject* node = this;
    while (node->parentNode) node = node->parentNode;
    return node->rootScene;
}

// One inactive ancestor switches off the whole branch, and so does having no scene.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* node = this; node; node = node->parentNode)
        if (!node->active) return false;
    return scene() != nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    componentList.push_back(std::move(component));
    // On an inactive object the component is only attached, and RefreshActivation awakes it later.
    // Awake has to come before the refresh, which enables nothing that has not awoken.
    if (activeInHierarchy()) {
        raw->RunAwake();
        raw->RefreshEnabledState();
    }
    return raw;
}

void GameObject::SwapTransform(std::unique_ptr<Transform> replacement) {
    replacement->owner = this;
    // The local values are copied first, because the assignment to the front slot below frees the
    // old transform.
    replacement->CopyLocalFrom(*transformComponent);
    transformComponent = replacement.get();
    componentList.front() = std::move(replacement);
}

void GameObject::SetActive(bool value) {
    if (active == value) return;
    active = value;
    RefreshActivation();
}

// Each child works out its own state again, so one whose own flag is false stays off when its
// parent comes on.
void GameObject::RefreshActivation() {
    const bool nowActive = activeInHierarchy();
    // Hooks may add components or children; walk by index and re-read sizes.
    for (std::size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        if (nowActive) c->RunAwake();
        c->RefreshEnabledState();
    }
    for (std::size_t i = 0; i < childList.size(); ++i) childList[i]->RefreshActivation();
}

// For "Panel/Done" the first pass takes "Panel" and leaves "Done", the second takes "Done" and
// leaves nothing. Empty parts are skipped, so "Panel//Done" finds the same object. Among siblings
// of one name the first wins, with no return to the others if the rest of the path fails.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : node->childList)
            if (child->name() == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

void GameObject::Detach(std::unique_ptr<GameObject>& out) {
    // With neither parent nor scene, `siblings` falls back to the object's own child list, which
    // marks that there is nothing to detach from.
    auto& siblings = parentNode ? parentNode->childList : (rootScene ? rootScene->rootList : childList);
    if (&siblings == &childList) return;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // Ownership moves out before the erase, which would otherwise free this object in the middle
    // of its own method.
    out = std::move(*it);
    siblings.erase(it);
    parentNode = nullptr;
    rootScene = nullptr;
}

void GameObject::QueueDestroyRecursive() {
    destroyQueued = true;
    for (auto& child : childList) child->QueueDestroyRecursive();
}

// Runs children before parents and the last component first, with the subtree still in memory for
// the hooks.
void GameObject::RunDestroyHooks() {
    for (std::size_t i = 0; i < childList.size(); ++i) childList[i]->RunDestroyHooks();
    for (std::size_t i = componentList.size(); i-- > 0;) componentList[i]->RunDestroy();
}

void GameObject::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // An object already marked, by itself or through an ancestor, is not queued again.
        if (go->destroyQueued) return;
        go->QueueDestroyRecursive();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject() && c->gameObject()->transform() == c) {
            Log::Error("a transform cannot be destroyed on its own; destroy its game object");
            return;
        }
    }
    World::Get().QueueDestroy(object->id());
}

void GameObject::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->destroyQueued = true;
        go->RunDestroyHooks();
        std::unique_ptr<GameObject> owned;
        go->Detach(owned);
        // `owned` frees the whole subtree here; an object outside any tree is the caller's to free.
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c || !c->owner) return;
    GameObject* go = c->owner;
    if (c == go->transformComponent) return;
    // The hooks run while the component is still attached; the erase below frees it, so `c`
    // dangles afterwards.
    c->RunDestroy();
    auto& list = go->componentList;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

}  // namespace Engine
