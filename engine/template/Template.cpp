/*
 * Turns a template path into an object tree, at once or over later polls, and lets callers follow
 * or end an instance through its handle. The immediate route loads, builds and wakes the tree in
 * one call, then tracks it. The deferred route reserves a handle first and queues the load, after
 * which a TemplateBuild carries on the work. Both rely on the one TemplateStore, which release and
 * status calls also consult.
 */
#include "engine/template/Template.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/template/TemplateBuild.h"
#include "engine/template/TemplateBuilder.h"

namespace Engine {

GameObject* Template::Instantiate(std::string_view path, Transform* parent) {
    TemplateStore& store = TemplateStore::Get();
    auto def = store.Load(path);
    if (!def) return nullptr;
    std::string error;
    GameObject* root = TemplateBuilder::Build(*def, parent, true, error);
    if (!root) {
        Log::Error(error);
        return nullptr;
    }
    // Reached only after a successful build, so a failed one is never tracked.
    store.Track(root);
    return root;
}

InstanceHandle Template::InstantiateAsync(std::string path, Transform* parent,
                                          std::function<void(GameObject*)> onDone) {
    TemplateStore& store = TemplateStore::Get();
    const InstanceHandle handle = store.NewPending();
    // Null is a valid parent, meaning a scene root. Since parentRef also reads null once a given
    // parent is gone, this flag tells the two cases apart when the deferred call runs.
    const bool hadParent = parent != nullptr;
    Ref<Transform> parentRef = parent;
    store.Defer([handle, path = std::move(path), hadParent, parentRef, onDone = std::move(onDone)]() mutable {
        TemplateStore& s = TemplateStore::Get();
        if (s.Status(handle) != InstanceStatus::Pending) return;  // released before it arrived
        Transform* p = parentRef.Get();
        if (hadParent && (!p || p->gameObject()->isDestroying())) {
            Log::Warning("template '" + path + "' not instantiated: its parent is gone");
            s.MarkFailed(handle);
            return;
        }
        auto def = s.Load(path);
        if (!def) {
            s.MarkFailed(handle);
            return;
        }
        // Preloaded piece by piece, so the wake finds its pictures ready instead of loading them all
        // at once.
        s.StartBuild(handle, std::make_unique<TemplateBuild>(std::move(def), p, true, true), std::move(onDone));
    });
    return handle;
}

bool Template::ReleaseInstance(InstanceHandle handle) {
    GameObject* instance = nullptr;
    // Two separate answers: a pending handle can be live while there is no object to destroy yet.
    const bool live = TemplateStore::Get().Forget(handle, &instance);
    if (instance) GameObject::Destroy(instance);
    return live;
}

bool Template::ReleaseInstance(GameObject* instance) {
    const InstanceHandle handle = TemplateStore::Get().HandleOf(instance);
    if (handle.IsNone()) {
        // The check guards name(), so a null instance without a handle returns false with no
        // warning.
        if (instance) Log::Warning("'" + instance->name() + "' is not a template instance; not released");
        return false;
    }
    return ReleaseInstance(handle);
}

InstanceStatus Template::Status(InstanceHandle handle) { return TemplateStore::Get().Status(handle); }

bool Template::IsValid(InstanceHandle handle) {
    const InstanceStatus status = Status(handle);
    // Done alone is not enough, because the object may have been destroyed since; Result is then
    // null.
    return status == InstanceStatus::Pending || (status == InstanceStatus::Done && Result(handle));
}

GameObject* Template::Result(InstanceHandle handle) { return TemplateStore::Get().Instance(handle); }

}  // namespace Engine
