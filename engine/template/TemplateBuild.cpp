#include "engine/template/TemplateBuild.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/template/FieldReader.h"

namespace Engine {

TemplateBuild::TemplateBuild(std::shared_ptr<const TemplateDef> def, Transform* parent, bool activate, bool preload)
    : def(std::move(def)), parentRef(parent), hadParent(parent != nullptr), activate(activate), preload(preload) {}

TemplateBuild::~TemplateBuild() = default;

bool TemplateBuild::RootActive(const TemplateDef& def) {
    if (def.root.active) return *def.root.active;
    return def.root.nested ? RootActive(*def.root.nested) : true;
}

GameObject* TemplateBuild::root() const { return current == State::Done ? rootRef.Get() : nullptr; }

bool TemplateBuild::ParentGone() const {
    if (!hadParent) return false;
    Transform* parent = parentRef.Get();
    return !parent || parent->gameObject()->isDestroying();
}

TemplateBuild::State TemplateBuild::Fail(std::string message, bool ownFault) {
    errorText = std::move(message);
    brokenTemplate = ownFault;
    // Never awoken, so this runs no hooks: the half-built tree simply goes, at once.
    if (GameObject* built = rootRef.Get()) GameObject::DestroyImmediate(built);
    Drop();
    return current;
}

void TemplateBuild::Cancel() {
    if (current != State::Building) return;
    // At the end of the frame, like any release: the caller may be walking the tree's parent.
    // Nothing of it has woken (unless a hook of its own wake cancels it), so no hook runs.
    if (GameObject* built = rootRef.Get()) GameObject::Destroy(built);
    Drop();
}

void TemplateBuild::Drop() {
    rootRef.Reset();
    fields.clear();
    preloads.clear();
    held.clear();
    phase = Phase::Finished;
    current = State::Failed;
}

TemplateBuild::State TemplateBuild::Step() {
    if (current != State::Building) return current;
    GameObject* built = rootRef.Get();
    if (phase != Phase::Objects) {
        // Between two pieces a frame may have passed, and with it the parent or the tree itself.
        if (ParentGone()) return Fail("template '" + def->path + "' not instantiated: its parent is gone", false);
        if (!built || built->isDestroying())
            return Fail("template '" + def->path + "' not instantiated: it was destroyed while being built", false);
    }

    switch (phase) {
        case Phase::Objects:
            rootRef = Node(def->root, *def, parentRef.Get(), true, nullptr);
            phase = Phase::Fields;
            break;
        case Phase::Fields: {
            if (nextField < fields.size()) {
                const PendingField& p = fields[nextField++];
                GameObject* base = p.templateRoot.Get();
                Component* target = p.target.Get();
                if (!base || !target)
                    return Fail("template '" + def->path + "' not instantiated: a part was destroyed while being built",
                                false);
                FieldReader reader = FieldReader::Building(*p.document, [base](std::string_view path) -> GameObject* {
                    return path == "." ? base : base->Find(path);
                });
                FieldValue value;
                const FieldReader::Result result =
                    reader.Read(*p.field->value, p.field->jsonPath, p.field->spec.type, p.field->keyPath, value);
                if (result == FieldReader::Result::Error) return Fail(reader.error(), true);
                if (result == FieldReader::Result::Ok) p.field->spec.apply(*target, value);
            }
            if (nextField >= fields.size()) {
                fields.clear();
                nextField = 0;
                // Which components wake is only known once every field is set.
                // Left inactive, the root is a scene's holder: what wakes is what its roots hold.
                if (preload && (!activate || RootActive(*def))) CollectPreloads(*built, true);
                phase = Phase::Preloads;
            }
            break;
        }
        case Phase::Preloads:
            if (nextPreload < preloads.size()) {
                if (Component* c = preloads[nextPreload++].Get())
                    if (auto kept = c->Preload()) held.push_back(std::move(kept));
            }
            if (nextPreload >= preloads.size()) {
                preloads.clear();
                nextPreload = 0;
                phase = Phase::Wake;
            }
            break;
        case Phase::Wake:
            if (activate) built->SetActive(RootActive(*def));
            if (current != State::Building) return current;  // cancelled by a hook of its own wake
            // The woken components hold what they need now; what is left here was preloaded for
            // a part that an Awake switched off, and goes.
            held.clear();
            phase = Phase::Finished;
            current = State::Done;
            break;
        case Phase::Finished: break;
    }
    return current;
}

void TemplateBuild::CollectPreloads(GameObject& node, bool isRoot) {
    // The root is held inactive until the wake; below it only what is active and enabled wakes.
    if (!isRoot && !node.activeSelf()) return;
    for (const auto& component : node.components())
        if (component->enabled()) preloads.emplace_back(component.get());
    for (const auto& child : node.children()) CollectPreloads(*child, false);
}

GameObject* TemplateBuild::Node(const NodeDef& node, const TemplateDef& owner, Transform* parent, bool outermost,
                                GameObject* templateRoot) {
    if (node.nested) {
        const TemplateDef& inner = *node.nested;
        GameObject* object = Node(inner.root, inner, parent, outermost, nullptr);
        object->SetName(node.name);
        if (node.active && !outermost) object->SetActive(*node.active);
        if (node.tag) object->SetTag(*node.tag);
        if (node.layer) object->SetLayer(*node.layer);
        // Placement overrides come after the inner template's own, so they win; their paths are ours.
        Transforms(node, object, owner, templateRoot ? templateRoot : object);
        return object;
    }
    GameObject* object = GameObject::Create(node.name, parent);
    if (outermost)
        object->SetActive(false);
    else if (node.active)
        object->SetActive(*node.active);
    if (!templateRoot) templateRoot = object;
    if (node.tag) object->SetTag(*node.tag);
    if (node.layer) object->SetLayer(*node.layer);
    Transforms(node, object, owner, templateRoot);
    for (const ComponentDef& c : node.components) {
        Component* component = c.type->Create(*object);
        if (c.enabled) component->SetEnabled(*c.enabled);
        for (const FieldDef& f : c.fields) fields.push_back({component, &f, templateRoot, &owner.document});
    }
    for (const NodeDef& child : node.children) Node(child, owner, object->transform(), false, templateRoot);
    return object;
}

void TemplateBuild::Transforms(const NodeDef& node, GameObject* object, const TemplateDef& owner,
                               GameObject* templateRoot) {
    if (!node.transformType) return;
    Component* transform = node.transformType->Create(*object);
    for (const FieldDef& f : node.transformFields) fields.push_back({transform, &f, templateRoot, &owner.document});
}

}  // namespace Engine
