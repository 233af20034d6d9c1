#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/template/FieldType.h"

namespace Engine {

// One field a template may set on a component.
struct FieldSpec {
    std::string name;
    FieldType type;
    std::function<void(Component&, const FieldValue&)> apply;
};

// A component type as templates know it: its name, how to put one on an object and its fields.
class ComponentType {
public:
    using Factory = std::function<Component*(GameObject&)>;

    ComponentType(std::string name, const std::type_info& type, Factory factory, bool isTransform);

    const std::string& name() const { return typeName; }
    const std::type_info& type() const { return *info; }
    bool isTransform() const { return transformKind; }
    Component* Create(GameObject& object) const { return factory(object); }

    const FieldSpec* FindField(std::string_view fieldName) const;
    const std::vector<FieldSpec>& fields() const { return fieldList; }
    // Adds a field, or replaces the one of the same name.
    void AddField(FieldSpec spec);

private:
    friend class ComponentRegistry;
    std::string typeName;
    const std::type_info* info;
    Factory factory;
    bool transformKind;
    std::vector<FieldSpec> fieldList;
};

}  // namespace Engine
