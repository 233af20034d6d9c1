#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentFields.h"
#include "engine/template/ComponentType.h"

namespace Engine {

// Every component type a template may name, registered once with its fields. A module registers
// its own components (gfx its renderers, ui its widgets, the game its behaviours) before the first
// template is read, e.g.:
//
//     ComponentRegistry::RegisterEnum<FillMethod>("FillMethod",
//         {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial",
//         FillMethod::Radial}});
//     ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer")
//         .Field("sortingOrder", &SpriteRenderer::SetSortingOrder)         // setter taking int
//         .Field("color", &SpriteRenderer::SetColor)                       // setter taking Color
//         .Resource("sprite", &SpriteRenderer::SetSprite, [](const std::string& path) {
//             return SpriteStore::Load(path);                              // std::optional<...>
//         });
//     ComponentRegistry::RegisterTransform<RectTransform>("RectTransform")
//         .Inherit("Transform")
//         .Field("anchoredPosition", &RectTransform::SetAnchoredPosition);
//     ComponentRegistry::Register<HomeScreenUIController>("HomeScreenUIController")
//         .Field("playBtn", &HomeScreenUIController::playBtn)              // member Button*: "Panel/Play"
//         .Field("nailIcons", &HomeScreenUIController::nailIcons)          // member std::vector<Image*>
//         .Field("mode", &HomeScreenUIController::mode);                   // registered enum, by name
//
// Field types: bool, int, float, std::string, Vec2, Vec3, Color, registered enums, GameObject*,
// Ref<GameObject>, C* or Ref<C> for a component type C (a path inside the same template), resources
// through a loader, and std::vector of any of these. "Transform" is registered by the engine with
// localPosition, localEulerAngles and localScale.
class ComponentRegistry {
public:
    template <class T>
    static ComponentFields<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                      "register transforms with RegisterTransform");
        return ComponentFields<T>(Add(
            std::move(name), typeid(T), [](GameObject& o) -> Component* { return o.AddComponent<T>(); }, false));
    }

    // A transform kind: a template names it in its "rectTransform" block and the object's transform
    // is replaced by one.
    template <class T>
    static ComponentFields<T> RegisterTransform(std::string name) {
        static_assert(std::is_base_of_v<Transform, T>);
        return ComponentFields<T>(Add(
            std::move(name), typeid(T), [](GameObject& o) -> Component* { return o.ReplaceTransform<T>(); }, true));
    }

    template <class E>
    static void RegisterEnum(std::string typeName, std::initializer_list<std::pair<const char*, E>> values) {
        EnumNames& names = EnumTable<E>::names;
        names.typeName = std::move(typeName);
        names.values.clear();
        for (const auto& [name, value] : values) names.values.emplace_back(name, static_cast<int>(value));
    }

    static const ComponentType* Find(std::string_view name);
    // The registered name of a C++ type, or "" when it has none (for messages).
    static std::string NameOf(const std::type_info& type);

private:
    static ComponentType& Add(std::string name, const std::type_info& type, ComponentType::Factory factory,
                              bool isTransform);
};

template <class T>
ComponentFields<T>& ComponentFields<T>::Inherit(std::string_view baseName) {
    if (const ComponentType* base = ComponentRegistry::Find(baseName)) return Inherit(*base);
    Log::Error("component type '" + target.name() + "' inherits from '" + std::string(baseName) +
               "', which is not registered");
    return *this;
}

}  // namespace Engine
