#pragma once
#include <string>

#include "engine/template/TemplateDef.h"

namespace Engine {

class GameObject;
class Transform;

// Builds the objects of a checked template. The root is built inactive, every field (references
// included) is set, and only then is the root activated, so Awake and OnEnable see a wired tree.
// Internal to the template module.
class TemplateBuilder {
public:
    // The new root under `parent` (null: a root of the active scene), or null with `error`, in which
    // case nothing of it is left. With `activate` false the root stays inactive.
    static GameObject* Build(const TemplateDef& def, Transform* parent, bool activate, std::string& error);
    // Whether the root ends active once built.
    static bool RootActive(const TemplateDef& def);
};

}  // namespace Engine
