#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

class Component;
class GameObject;

// What a template field holds. References point at objects (or their components) of the same
// template by path; resources are paths handed to a loader the registering module supplies.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Enum, Object, Component, Resource, List };

// The names of one enumeration, as templates spell them.
struct EnumNames {
    std::string typeName;
    std::vector<std::pair<std::string, int>> values;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;

// A field value read from a template, references resolved, ready for a setter. Enumerations arrive
// as their integer; a resource as whatever its loader returned (empty when it found nothing).
struct FieldValue {
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, GameObject*, Component*, std::any,
                 FieldList>
        data;
};

struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string name;  // for messages: "int", "Vec2", "ImageType", "reference to Button", "list of float"
    const EnumNames* enumNames = nullptr;
    // Component references: the component of the wanted type on the target object, or null.
    std::function<Component*(GameObject&)> findComponent;
    const std::type_info* componentType = nullptr;
    // Resources: the loaded resource, or an empty any when the path leads nowhere.
    std::function<std::any(const std::string&)> loadResource;
    std::shared_ptr<const FieldType> element;  // lists
};

}  // namespace Engine
