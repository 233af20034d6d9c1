#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/template/ComponentType.h"
#include "engine/template/FieldTraits.h"

namespace Engine {

// The typed side of a registration: declares the fields of component type T, each through a setter,
// a data member or a function. See ComponentRegistry for an example.
template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : target(type) {}

    // A setter, `void SetX(V)` or `void SetX(const V&)` (its result, if any, is ignored).
    template <class C, class R, class P>
    requires std::is_base_of_v<C, T> ComponentFields& Field(std::string name, R (C::*setter)(P)) {
        using V = std::remove_cvref_t<P>;
        static_assert(FieldTraits<V>::supported, "this type cannot be read from a template");
        return Add(std::move(name), FieldTraits<V>::Type(), [setter](Component& c, const FieldValue& v) {
            (static_cast<C&>(static_cast<T&>(c)).*setter)(FieldTraits<V>::From(v));
        });
    }

    // A data member, `V field`.
    template <class C, class V>
    requires std::is_base_of_v<C, T> &&(!std::is_function_v<V>)ComponentFields& Field(std::string name, V C::*member) {
        static_assert(FieldTraits<V>::supported, "this type cannot be read from a template");
        return Add(std::move(name), FieldTraits<V>::Type(), [member](Component& c, const FieldValue& v) {
            static_cast<C&>(static_cast<T&>(c)).*member = FieldTraits<V>::From(v);
        });
    }

    // Anything else: fn(T&, V).
    template <class V, class Fn>
    ComponentFields& FieldFn(std::string name, Fn fn) {
        static_assert(FieldTraits<V>::supported, "this type cannot be read from a template");
        return Add(std::move(name), FieldTraits<V>::Type(),
                   [fn](Component& c, const FieldValue& v) { fn(static_cast<T&>(c), FieldTraits<V>::From(v)); });
    }

    // A resource by path: `loader(path)` returns std::optional<R>; the setter takes R, or
    // std::vector<R> for a list of paths. A path the loader cannot find leaves the field unchanged
    // (with a warning); inside a list it becomes R{}.
    template <class C, class R, class P, class Loader>
    requires std::is_base_of_v<C, T> ComponentFields& Resource(std::string name, R (C::*setter)(P), Loader loader) {
        using V = std::remove_cvref_t<P>;
        return Add(std::move(name), ResourceTraits<V>::Type(loader), [setter](Component& c, const FieldValue& v) {
            (static_cast<C&>(static_cast<T&>(c)).*setter)(ResourceTraits<V>::From(v));
        });
    }

    template <class C, class V, class Loader>
    requires std::is_base_of_v<C, T> &&
        (!std::is_function_v<V>)ComponentFields& Resource(std::string name, V C::*member, Loader loader) {
        return Add(std::move(name), ResourceTraits<V>::Type(loader), [member](Component& c, const FieldValue& v) {
            static_cast<C&>(static_cast<T&>(c)).*member = ResourceTraits<V>::From(v);
        });
    }

    // Takes over every field of an already registered base type (a derived behaviour keeps the
    // fields of its base).
    ComponentFields& Inherit(const ComponentType& base) {
        for (const FieldSpec& spec : base.fields()) target.AddField(spec);
        return *this;
    }
    // The same by registered name; defined with ComponentRegistry.
    ComponentFields& Inherit(std::string_view baseName);

    ComponentType& type() { return target; }

private:
    ComponentFields& Add(std::string name, FieldType type, std::function<void(Component&, const FieldValue&)> apply) {
        if (type.kind == FieldKind::Enum && type.enumNames) type.name = type.enumNames->typeName;
        target.AddField(FieldSpec{std::move(name), std::move(type), std::move(apply)});
        return *this;
    }

    ComponentType& target;
};

}  // namespace Engine
