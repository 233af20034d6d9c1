#pragma once
#include <string>

#include "core/ui/ListItem.h"
#include "core/ui/ListPopup.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace CoreUI {

// Registers a list item type with the fields every list item has, under the names its template
// uses; a type adds its own names after (`.Field("myIcon", &T::icon)`). Included by the modules'
// component registrations only.
template <class T>
Engine::ComponentFields<T> RegisterListItem(std::string name) {
    auto fields = Engine::ComponentRegistry::Register<T>(std::move(name));
    fields.Field("myBtn", &T::myBtn)
        .Field("icon", &T::icon)
        .Field("bg", &T::bg)
        .Field("adsGO", &T::adsGO)
        .Field("adsTxt", &T::adsTxt)
        .Field("loading", &T::loading)
        .Field("chosenMark", &T::chosenMark);
    return fields;
}

// The same for a list popup: the panel, the list, Done and close.
template <class T>
Engine::ComponentFields<T> RegisterListPopup(std::string name) {
    auto fields = Engine::ComponentRegistry::Register<T>(std::move(name));
    fields.Field("layoutRect", &T::layoutRect)
        .Field("scroll", &T::scroll)
        .Field("doneBtn", &T::doneBtn)
        .Field("closeBtn", &T::closeBtn);
    return fields;
}

}  // namespace CoreUI
