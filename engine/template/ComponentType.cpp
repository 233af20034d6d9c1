/*
 * Keeps a component type's fields in one list, searched by name from the front in the order they
 * were added.
 */
#include "engine/template/ComponentType.h"

namespace Engine {

ComponentType::ComponentType(std::string name, const std::type_info& type, Factory make, bool isTransform)
    : typeName(std::move(name)), info(&type), factory(std::move(make)), transformKind(isTransform) {}

// The result points into fieldList, so a later AddField can leave it dangling; null means no such
// field.
const FieldSpec* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldSpec& spec : fieldList)
        if (spec.name == fieldName) return &spec;
    return nullptr;
}

void ComponentType::AddField(FieldSpec spec) {
    for (FieldSpec& existing : fieldList)
        if (existing.name == spec.name) {
            // Assigning in place keeps the field's position and leaves one entry per name.
            existing = std::move(spec);
            return;
        }
    fieldList.push_back(std::move(spec));
}

}  // namespace Engine
