#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/template/TemplateStore.h"

namespace Engine {

class GameObject;
class Transform;

// Object trees made from templates (see docs/templates.md). An instance is built inactive, wired
// (every field and reference set) and then activated, so its Awake already sees its references.
// A broken template logs one error naming the file, the key path and the line, and yields no
// object at all.
class Template {
public:
    // The new instance under `parent` (null: a root of the active scene), or null.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    // Builds the instance from the next frame on (TemplateStore::Poll), a piece per step within the
    // store's budget, and hands it to `onDone` once the whole tree is built and woken; until then
    // its root is inactive and the handle reads Pending. If the template is broken, or a parent
    // was given and goes before the end, `onDone` is never called and the handle reads Failed
    // until the next Poll forgets it.
    static InstanceHandle InstantiateAsync(std::string path, Transform* parent,
                                           std::function<void(GameObject*)> onDone);

    // Destroys the whole instance (at the end of the frame, like Destroy), or cancels a pending
    // one. False for a handle that is no longer valid or an object that is no template instance.
    static bool ReleaseInstance(InstanceHandle handle);
    static bool ReleaseInstance(GameObject* instance);

    static InstanceStatus Status(InstanceHandle handle);
    // Pending, or done with its instance still alive.
    static bool IsValid(InstanceHandle handle);
    static GameObject* Result(InstanceHandle handle);
};

}  // namespace Engine
