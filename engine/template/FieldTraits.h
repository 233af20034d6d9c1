/*
 * Maps C++ field types to the two things templates need: Type() describes the field for
 * FieldReader, and From() turns the FieldValue it produced back into the C++ value. The two must
 * agree on the variant alternative, because From() uses std::get, which throws on a mismatch.
 * Specializations are chosen at compile time, and lists build on the traits of their element.
 * Resources have separate traits, since their type alone does not tell how to load them and a
 * loader has to be supplied.
 */
#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/template/FieldType.h"

namespace Engine {

// Names of an enumeration, filled by ComponentRegistry::RegisterEnum.
template <class E>
struct EnumTable {
    // One table per enum type for the whole program. FieldType stores its address, so names
    // registered after a field was described are still found.
    static inline EnumNames names;
};

// How a C++ field type reads from a FieldValue. Supported: bool, int, float, std::string, Vec2, Vec3,
// Color, registered enumerations, GameObject* / Ref<GameObject>, C* / Ref<C> for a component type C,
// and std::vector of any of these.
template <class V, class = void>
struct FieldTraits {
    // Types without a specialization end here, which also keeps a std::vector of them unsupported.
    static constexpr bool supported = false;
};

// For types that are themselves alternatives of the FieldValue variant, so reading is a plain
// std::get.
template <class V>
struct PlainFieldTraits {
    static constexpr bool supported = true;
    static V From(const FieldValue& v) { return std::get<V>(v.data); }
};

// NAME is the text shown in error messages for kinds that have no wording of their own in
// FieldReader; the empty braces leave the enum, component, resource and list parts unset.
#define PINAVELI_PLAIN_FIELD(TYPE, KIND, NAME)                                                   \
    template <>                                                                                  \
    struct FieldTraits<TYPE> : PlainFieldTraits<TYPE> {                                          \
        static FieldType Type() { return FieldType{FieldKind::KIND, NAME, {}, {}, {}, {}, {}}; } \
    };
PINAVELI_PLAIN_FIELD(bool, Bool, "bool")
PINAVELI_PLAIN_FIELD(int, Int, "int")
PINAVELI_PLAIN_FIELD(float, Float, "float")
PINAVELI_PLAIN_FIELD(std::string, String, "string")
PINAVELI_PLAIN_FIELD(Vec2, Vec2, "Vec2")
PINAVELI_PLAIN_FIELD(Vec3, Vec3, "Vec3")
PINAVELI_PLAIN_FIELD(Color, Color, "Color")
#undef PINAVELI_PLAIN_FIELD

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool supported = true;
    static FieldType Type() {
        FieldType t;
        t.kind = FieldKind::Enum;
        t.name = "enum";
        t.enumNames = &EnumTable<E>::names;
        return t;
    }
    // The reader stores an enum as the int from its names table, so the variant is asked for int,
    // not E.
    static E From(const FieldValue& v) { return static_cast<E>(std::get<int>(v.data)); }
};

template <>
struct FieldTraits<GameObject*> {
    static constexpr bool supported = true;
    static FieldType Type() {
        FieldType t;
        t.kind = FieldKind::Object;
        t.name = "object reference";
        return t;
    }
    static GameObject* From(const FieldValue& v) { return std::get<GameObject*>(v.data); }
};

// Inherits the description and replaces only From, so both spellings read the same way from a
// template.
template <>
struct FieldTraits<Ref<GameObject>> : FieldTraits<GameObject*> {
    static Ref<GameObject> From(const FieldValue& v) { return std::get<GameObject*>(v.data); }
};

template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool supported = true;
    static FieldType Type() {
        FieldType t;
        t.kind = FieldKind::Component;
        t.name = "component reference";
        t.componentType = &typeid(C);
        // Captures C in a callable of one common signature, which lets the reader search for a
        // component without knowing its type.
        t.findComponent = [](GameObject& target) -> Component* { return target.GetComponent<C>(); };
        return t;
    }
    // The downcast holds because the pointer came from GetComponent<C> in findComponent above;
    // null stays null.
    static C* From(const FieldValue& v) { return static_cast<C*>(std::get<Component*>(v.data)); }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> : FieldTraits<C*> {
    static Ref<C> From(const FieldValue& v) { return FieldTraits<C*>::From(v); }
};

template <class V>
struct FieldTraits<std::vector<V>, std::enable_if_t<FieldTraits<V>::supported>> {
    static constexpr bool supported = true;
    static FieldType Type() {
        FieldType t;
        t.kind = FieldKind::List;
        // Built from the element's own traits, so nested vectors work:
        // std::vector<std::vector<int>> is a list of lists of int.
        t.element = std::make_shared<FieldType>(FieldTraits<V>::Type());
        t.name = "list";
        return t;
    }
    static std::vector<V> From(const FieldValue& v) {
        std::vector<V> out;
        for (const FieldValue& item : std::get<FieldList>(v.data)) out.push_back(FieldTraits<V>::From(item));
        return out;
    }
};

// Resources read through a loader returning std::optional<R>; a list holds R{} where the loader
// found nothing.
template <class R>
struct ResourceTraits {
    template <class Loader>
    static FieldType Type(Loader loader) {
        FieldType t;
        t.kind = FieldKind::Resource;
        t.name = "resource path";
        // The loader is copied into the callable, so whatever it captures by reference must live
        // as long as the field type. The std::any requires R to be copyable.
        t.loadResource = [loader](const std::string& path) -> std::any {
            std::optional<R> loaded = loader(path);
            return loaded ? std::any(std::move(*loaded)) : std::any();
        };
        return t;
    }
    static R From(const FieldValue& v) {
        const std::any& held = std::get<std::any>(v.data);
        // Empty after a JSON null or a failed load; the default R{} keeps a list's later items at
        // their own index.
        return held.has_value() ? std::any_cast<R>(held) : R{};
    }
};

template <class R>
struct ResourceTraits<std::vector<R>> {
    template <class Loader>
    static FieldType Type(Loader loader) {
        FieldType t;
        t.kind = FieldKind::List;
        // Every item goes through the same loader.
        t.element = std::make_shared<FieldType>(ResourceTraits<R>::Type(loader));
        t.name = "list";
        return t;
    }
    static std::vector<R> From(const FieldValue& v) {
        std::vector<R> out;
        for (const FieldValue& item : std::get<FieldList>(v.data)) out.push_back(ResourceTraits<R>::From(item));
        return out;
    }
};

}  // namespace Engine
