#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/template/TemplateDef.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

// One instantiation of a checked template, done a piece at a time so that a large tree can be
// spread over frames: first every object and component (one piece), then each field value (one
// piece each, references included), then each preload of a component that will wake (one piece
// each), and last the wake itself (one piece). Until the wake the root stays inactive, so nothing
// of a half-built tree runs, draws or takes input; the wake then runs Awake and OnEnable in the
// same order as an instance built in one go. Internal to the template module.
class TemplateBuild {
public:
    enum class State { Building, Done, Failed };

    // Under `parent` (null: a root of the active scene). With `activate` false the root is left
    // inactive and never woken; with `preload` the components that will wake preload first (those
    // below the root only, when it is left inactive: it is a holder whose children move out).
    TemplateBuild(std::shared_ptr<const TemplateDef> def, Transform* parent, bool activate, bool preload);
    TemplateBuild(const TemplateBuild&) = delete;
    TemplateBuild& operator=(const TemplateBuild&) = delete;
    // Leaves an unfinished tree where it is: the owner cancels it, or the world it lives in goes.
    ~TemplateBuild();

    // Does the next piece. Failed once a field cannot be read or the parent (or the tree) has gone
    // meanwhile; nothing of the tree is left then.
    State Step();
    // Destroys what has been built so far, at the end of the frame; nothing of it has woken, so no
    // hook runs. The build then reads Failed.
    void Cancel();

    State state() const { return current; }
    const std::string& path() const { return def->path; }
    // The built root once Done, else null.
    GameObject* root() const;
    const std::string& error() const { return errorText; }
    // Failed through a fault of the template itself (a field that cannot be read), rather than
    // because its place went away meanwhile.
    bool broken() const { return brokenTemplate; }

    // Whether the template's root ends active once built.
    static bool RootActive(const TemplateDef& def);

private:
    struct PendingField {
        Ref<Component> target;
        const FieldDef* field;
        Ref<GameObject> templateRoot;  // what its paths are relative to
        const JsonDocument* document;  // of the template that holds the field, for the lines of errors
    };
    enum class Phase { Objects, Fields, Preloads, Wake, Finished };

    GameObject* Node(const NodeDef& def, const TemplateDef& owner, Transform* parent, bool outermost,
                     GameObject* templateRoot);
    void Transforms(const NodeDef& def, GameObject* object, const TemplateDef& owner, GameObject* templateRoot);
    void CollectPreloads(GameObject& node, bool isRoot);
    bool ParentGone() const;
    State Fail(std::string message, bool ownFault);
    void Drop();

    std::shared_ptr<const TemplateDef> def;
    Ref<Transform> parentRef;
    bool hadParent;
    bool activate;
    bool preload;
    Phase phase = Phase::Objects;
    State current = State::Building;
    Ref<GameObject> rootRef;
    std::vector<PendingField> fields;
    std::size_t nextField = 0;
    std::vector<Ref<Component>> preloads;
    std::size_t nextPreload = 0;
    std::vector<std::shared_ptr<const void>> held;  // what the preloads returned, until the wake
    std::string errorText;
    bool brokenTemplate = false;
};

}  // namespace Engine
