/*
 * Turns one JSON value into a FieldValue according to the kind of its FieldType, recursing for
 * lists and handing object and component paths to ReadReference. The two factories set the mode:
 * one fills only the check callback, the other only the resolve callback, and the reading code
 * tests which is set. While checking, references come out as null pointers and resources as empty
 * values, and no loader runs. Failures go through Fail, which keeps the message for error(), while
 * a resource that is not found is logged and gives Result::Missing.
 */
#include "engine/template/FieldReader.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonNumber.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateDef.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// The numbers of an array of `minCount`..`maxCount` entries. False for the wrong shape; a number
// a float cannot hold is reported in `why`.
bool ReadNumbers(const Json& json, std::size_t minCount, std::size_t maxCount, float* out, std::string& why) {
    // Leaving `why` empty here lets callers tell a wrong shape, reported as a type mismatch, from
    // a number that is out of range.
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) return false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return false;
        const std::optional<float> f = JsonNumber::Float(json[i], why);
        if (!f) return false;
        // Entries beyond the array's size are not written, so the caller's defaults stay in `out`,
        // which needs room for `maxCount` numbers.
        out[i] = *f;
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    int channels[4] = {0, 0, 0, 255};
    // Seven characters give c = 0, 1 and 2, so alpha keeps its 255; nine also give c = 3.
    // "#FF8000" becomes 255, 128, 0, 255.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const std::string pair = text.substr(1 + c * 2, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // Both characters must be consumed: "1G" stops strtol after the first and "G0" before it,
        // so either refuses the whole color.
        if (end != pair.c_str() + 2) return false;
        channels[c] = static_cast<int>(value);
    }
    out = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// The text that follows "expected" in type errors. Kinds that accept several spellings list them
// here; bool, int, float and string fall through to the type's own name.
std::string WantedName(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Vec2: return "Vec2 [x, y]";
        case FieldKind::Vec3: return "Vec3 [x, y] or [x, y, z]";
        case FieldKind::Color: return "Color [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
        case FieldKind::Enum:
            return "a name of " + (type.enumNames ? type.enumNames->typeName : std::string("an enum"));
        case FieldKind::Object: return "an object path or null";
        case FieldKind::Component: return "a component path or null";
        case FieldKind::Resource: return "a resource path or null";
        case FieldKind::List: return "a list";
        default: return type.name;
    }
}

}  // namespace

// Leaves `resolve` empty, which Read takes as the sign not to load resources. `check` must be
// callable, because ReadReference would otherwise go on to the empty `resolve`.
FieldReader FieldReader::Checking(const JsonDocument& document, PathCheck check) {
    FieldReader reader(document);
    reader.check = std::move(check);
    return reader;
}

// Leaves `check` empty, so ReadReference goes on to `resolve`, which must be callable.
FieldReader FieldReader::Building(const JsonDocument& document, PathResolve resolve) {
    FieldReader reader(document);
    reader.resolve = std::move(resolve);
    return reader;
}

// Returns Result::Error so that callers can report and leave in one statement. A later successful
// Read does not clear the text, so it is meaningful only right after an error.
FieldReader::Result FieldReader::Fail(const std::vector<std::string>& jsonPath, const std::string& keyPath,
                                      const std::string& message) {
    errorText = TemplateErrorText(document, jsonPath, keyPath, message);
    return Result::Error;
}

// On Result::Error `out` is left as it was, since each branch assigns it only once its value is
// complete. On Result::Missing it holds an empty std::any.
FieldReader::Result FieldReader::Read(const Json& json, const std::vector<std::string>& jsonPath, const FieldType& type,
                                      const std::string& keyPath, FieldValue& out) {
    auto wrongType = [&] {
        return Fail(jsonPath, keyPath, "expected " + WantedName(type) + ", got " + JsonDocument::KindName(json));
    };
    std::string why;
    // Captures `why` by reference, so it reports whatever the number conversion wrote after this
    // point.
    auto outOfRange = [&] { return Fail(jsonPath, keyPath, why); };
    // Defaults for short arrays: the fourth number is an alpha of 1, so the color [1, 0.5, 0]
    // comes out opaque.
    float n[4] = {0, 0, 0, 1};
    switch (type.kind) {
        case FieldKind::Bool:
            if (!json.is_boolean()) return wrongType();
            out.data = json.get<bool>();
            return Result::Ok;
        case FieldKind::Int: {
            // A number written as 3.0 is a float to the JSON library and fails here as a wrong
            // type; an integer that does not fit takes the range error below.
            if (!json.is_number_integer()) return wrongType();
            const std::optional<int> value = JsonNumber::Int(json, why);
            if (!value) return outOfRange();
            out.data = *value;
            return Result::Ok;
        }
        case FieldKind::Float: {
            // Integers pass too, so a float field may be written as 3.
            if (!json.is_number()) return wrongType();
            const std::optional<float> value = JsonNumber::Float(json, why);
            if (!value) return outOfRange();
            out.data = *value;
            return Result::Ok;
        }
        case FieldKind::String:
            if (!json.is_string()) return wrongType();
            out.data = json.get<std::string>();
            return Result::Ok;
        case FieldKind::Vec2:
            if (!ReadNumbers(json, 2, 2, n, why)) return why.empty() ? wrongType() : outOfRange();
            out.data = Vec2{n[0], n[1]};
            return Result::Ok;
        case FieldKind::Vec3:
            n[2] = 0;
            // Two numbers are enough: [3, 4] leaves n[2] at 0 and gives (3, 4, 0).
            if (!ReadNumbers(json, 2, 3, n, why)) return why.empty() ? wrongType() : outOfRange();
            out.data = Vec3{n[0], n[1], n[2]};
            return Result::Ok;
        case FieldKind::Color: {
            Color c;
            if (json.is_string()) {
                if (!ReadHexColor(json.get<std::string>(), c)) return wrongType();
            } else {
                if (!ReadNumbers(json, 3, 4, n, why)) return why.empty() ? wrongType() : outOfRange();
                c = {n[0], n[1], n[2], n[3]};
            }
            out.data = c;
            return Result::Ok;
        }
        case FieldKind::Enum: {
            // Tested before the JSON type, so an enum that was never registered is named as the
            // cause whatever the template wrote.
            if (!type.enumNames || type.enumNames->values.empty())
                return Fail(jsonPath, keyPath, "the field's enum has no registered names");
            if (!json.is_string()) return wrongType();
            const std::string& text = json.get_ref<const std::string&>();
            std::string known;
            for (const auto& [name, value] : type.enumNames->values) {
                if (name == text) {
                    out.data = value;
                    return Result::Ok;
                }
                // Collects the names passed so far; when none matches, the message can list every
                // accepted spelling.
                known += (known.empty() ? "" : ", ") + name;
            }
            return Fail(jsonPath, keyPath,
                        "unknown " + type.enumNames->typeName + " value '" + text + "' (expected " + known + ")");
        }
        case FieldKind::Object:
        case FieldKind::Component: return ReadReference(json, jsonPath, type, keyPath, out);
        case FieldKind::Resource: {
            if (json.is_null()) {
                out.data = std::any();
                return Result::Ok;
            }
            if (!json.is_string()) return wrongType();
            // Only the string form is verified while checking. A path that leads nowhere shows up
            // when an instance is built.
            if (!resolve) {
                out.data = std::any();
                return Result::Ok;
            }
            const std::string& path = json.get_ref<const std::string&>();
            // The assignment makes std::any the active alternative even when it is empty, which
            // the std::get below relies on.
            out.data = type.loadResource(path);
            if (std::get<std::any>(out.data).has_value()) return Result::Ok;
            Log::Warning(TemplateErrorText(document, jsonPath, keyPath,
                                           "resource '" + path + "' not found; the field keeps its value"));
            return Result::Missing;
        }
        case FieldKind::List: {
            if (!json.is_array()) return wrongType();
            FieldList items(json.size());
            // One extra path segment is reused for all items, so item 2 of "icons" reports its
            // position as the segment "2" and its key as "icons[2]".
            std::vector<std::string> itemPath = jsonPath;
            itemPath.emplace_back();
            for (std::size_t i = 0; i < json.size(); ++i) {
                itemPath.back() = std::to_string(i);
                // A missing resource inside a list stays in its place, empty.
                if (Read(json[i], itemPath, *type.element, keyPath + "[" + std::to_string(i) + "]", items[i]) ==
                    Result::Error)
                    return Result::Error;
            }
            out.data = std::move(items);
            return Result::Ok;
        }
    }
    // Each listed kind returns inside the switch, so only a value outside the enumeration gets
    // here.
    return wrongType();
}

FieldReader::Result FieldReader::ReadReference(const Json& json, const std::vector<std::string>& jsonPath,
                                               const FieldType& type, const std::string& keyPath, FieldValue& out) {
    const bool wantsComponent = type.kind == FieldKind::Component;
    if (json.is_null()) {
        // The null must have the pointer type of the field's kind: FieldTraits reads it back with
        // std::get, which throws if the other pointer type is held.
        if (wantsComponent)
            out.data = static_cast<Component*>(nullptr);
        else
            out.data = static_cast<GameObject*>(nullptr);
        return Result::Ok;
    }
    if (!json.is_string())
        return Fail(jsonPath, keyPath, "expected " + WantedName(type) + ", got " + JsonDocument::KindName(json));
    const std::string& path = json.get_ref<const std::string&>();
    if (path.empty())
        return Fail(jsonPath, keyPath, "empty reference path (\".\" is the template's root, null is none)");
    if (check) {
        // Only the object's existence is tested here. Whether it carries the wanted component is
        // found out when building, through findComponent.
        if (!check(path)) return Fail(jsonPath, keyPath, "bad reference: no object at '" + path + "' in this template");
        if (wantsComponent)
            out.data = static_cast<Component*>(nullptr);
        else
            out.data = static_cast<GameObject*>(nullptr);
        return Result::Ok;
    }
    GameObject* target = resolve(path);
    if (!target) return Fail(jsonPath, keyPath, "bad reference: no object at '" + path + "' in this template");
    if (!wantsComponent) {
        out.data = target;
        return Result::Ok;
    }
    Component* component = type.findComponent(*target);
    if (!component) {
        // NameOf gives an empty string for a type that was not registered, hence the general
        // wording as a fallback.
        std::string wanted = type.componentType ? ComponentRegistry::NameOf(*type.componentType) : "";
        if (wanted.empty()) wanted = "the wanted component";
        return Fail(jsonPath, keyPath, "bad reference: '" + path + "' has no " + wanted);
    }
    out.data = component;
    return Result::Ok;
}

}  // namespace Engine
