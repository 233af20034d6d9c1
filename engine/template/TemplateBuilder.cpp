/*
 * Builds an object tree from a checked template in two phases. Builder first creates the objects
 * and components under an inactive root and queues their field values in `pending`; Build then
 * reads and applies the queue, and activates the root last. Queueing lets a reference name an
 * object that is created later than the one holding it. The first field that can't be read
 * destroys the whole tree.
 */
#include "engine/template/TemplateBuilder.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/template/FieldReader.h"

namespace Engine {

namespace {

struct PendingField {
    Component* target;
    const FieldDef* field;
    GameObject* templateRoot;      // what its paths are relative to
    const JsonDocument* document;  // of the template that holds the field, for the lines of errors
};

class Builder {
public:
    // Points into the template definitions, so it must be used up while they are alive; Build does
    // so within one call.
    std::vector<PendingField> pending;

    // `templateRoot` is null for the root of a template (it becomes its own).
    GameObject* Node(const NodeDef& def, const TemplateDef& owner, Transform* parent, bool outermost,
                     GameObject* templateRoot) {
        if (def.nested) {
            const TemplateDef& inner = *def.nested;
            // The inner template gets null as its `templateRoot`, so its own paths start at its
            // own root and not at ours.
            GameObject* object = Node(inner.root, inner, parent, outermost, nullptr);
            object->SetName(def.name);
            // The outermost root must stay inactive until its fields are set; RootActive works out
            // its final state from the same definitions.
            if (def.active && !outermost) object->SetActive(*def.active);
            if (def.tag) object->SetTag(*def.tag);
            if (def.layer) object->SetLayer(*def.layer);
            // Placement overrides come after the inner template's own, so they win; their paths are ours.
            Transforms(def, object, owner, templateRoot ? templateRoot : object);
            return object;
        }
        GameObject* object = GameObject::Create(def.name, parent);
        // Switched off before it gets a component, so nothing added below can wake early.
        if (outermost)
            object->SetActive(false);
        else if (def.active)
            object->SetActive(*def.active);
        if (!templateRoot) templateRoot = object;
        if (def.tag) object->SetTag(*def.tag);
        if (def.layer) object->SetLayer(*def.layer);
        // Done before the children are made, because they are parented to `object->transform()`.
        Transforms(def, object, owner, templateRoot);
        for (const ComponentDef& c : def.components) {
            Component* component = c.type->Create(*object);
            if (c.enabled) component->SetEnabled(*c.enabled);
            for (const FieldDef& f : c.fields) pending.push_back({component, &f, templateRoot, &owner.document});
        }
        for (const NodeDef& child : def.children) Node(child, owner, object->transform(), false, templateRoot);
        return object;
    }

private:
    void Transforms(const NodeDef& def, GameObject* object, const TemplateDef& owner, GameObject* templateRoot) {
        if (!def.transformType) return;
        Component* transform = def.transformType->Create(*object);
        for (const FieldDef& f : def.transformFields) pending.push_back({transform, &f, templateRoot, &owner.document});
    }
};

}  // namespace

// The outer setting wins over the nested one. If the outer root leaves `active` out and the inner
// one says false, the result is false; if neither says anything, it is true.
bool TemplateBuilder::RootActive(const TemplateDef& def) {
    if (def.root.active) return *def.root.active;
    return def.root.nested ? RootActive(*def.root.nested) : true;
}

GameObject* TemplateBuilder::Build(const TemplateDef& def, Transform* parent, bool activate, std::string& error) {
    Builder builder;
    GameObject* root = builder.Node(def.root, def, parent, true, nullptr);
    // Runs in the order of queueing, so for a transform field set by both, the outer instance's
    // value is applied last and stays.
    for (const PendingField& p : builder.pending) {
        // Chosen per field, since one queue mixes fields of outer and nested templates, whose
        // paths start at different roots.
        GameObject* base = p.templateRoot;
        FieldReader reader = FieldReader::Building(*p.document, [base](std::string_view path) -> GameObject* {
            return path == "." ? base : base->Find(path);
        });
        FieldValue value;
        const FieldReader::Result result =
            reader.Read(*p.field->value, p.field->jsonPath, p.field->spec.type, p.field->keyPath, value);
        if (result == FieldReader::Result::Error) {
            error = reader.error();
            // Never awoken, so this runs no hooks: the half-built tree simply goes.
            GameObject::DestroyImmediate(root);
            return nullptr;
        }
        if (result == FieldReader::Result::Ok) p.field->spec.apply(*p.target, value);
    }
    if (activate) root->SetActive(RootActive(def));
    return root;
}

}  // namespace Engine
