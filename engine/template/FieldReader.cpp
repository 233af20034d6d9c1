#include "engine/template/FieldReader.h"

#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateDef.h"

namespace Engine {

namespace {

bool ReadNumbers(const JsonNode& json, std::size_t minCount, std::size_t maxCount, float* out) {
    if (json.kind != JsonNode::Kind::Array || json.items.size() < minCount || json.items.size() > maxCount) return false;
    for (std::size_t i = 0; i < json.items.size(); ++i) {
        if (!json.items[i].IsNumber()) return false;
        out[i] = static_cast<float>(json.items[i].AsNumber());
    }
    return true;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    int channels[4] = {0, 0, 0, 255};
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const std::string pair = text.substr(1 + c * 2, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2) return false;
        channels[c] = static_cast<int>(value);
    }
    out = Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

std::string WantedName(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Vec2: return "Vec2 [x, y]";
        case FieldKind::Vec3: return "Vec3 [x, y] or [x, y, z]";
        case FieldKind::Color: return "Color [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
        case FieldKind::Enum: return "a name of " + (type.enumNames ? type.enumNames->typeName : std::string("an enum"));
        case FieldKind::Object: return "an object path or null";
        case FieldKind::Component: return "a component path or null";
        case FieldKind::Resource: return "a resource path or null";
        case FieldKind::List: return "a list";
        default: return type.name;
    }
}

}  // namespace

FieldReader FieldReader::Checking(std::string file, PathCheck check) {
    FieldReader reader(std::move(file));
    reader.check = std::move(check);
    return reader;
}

FieldReader FieldReader::Building(std::string file, PathResolve resolve) {
    FieldReader reader(std::move(file));
    reader.resolve = std::move(resolve);
    return reader;
}

FieldReader::Result FieldReader::Fail(const JsonNode& at, const std::string& keyPath, const std::string& message) {
    errorText = TemplateErrorText(file, at.line, keyPath, message);
    return Result::Error;
}

FieldReader::Result FieldReader::Read(const JsonNode& json, const FieldType& type, const std::string& keyPath, FieldValue& out) {
    auto wrongType = [&] { return Fail(json, keyPath, "expected " + WantedName(type) + ", got " + json.KindName()); };
    float n[4] = {0, 0, 0, 1};
    switch (type.kind) {
        case FieldKind::Bool:
            if (json.kind != JsonNode::Kind::Bool) return wrongType();
            out.data = json.boolean;
            return Result::Ok;
        case FieldKind::Int:
            if (json.kind != JsonNode::Kind::Integer) return wrongType();
            if (json.integer < std::numeric_limits<int>::min() || json.integer > std::numeric_limits<int>::max())
                return Fail(json, keyPath, "integer out of range");
            out.data = static_cast<int>(json.integer);
            return Result::Ok;
        case FieldKind::Float:
            if (!json.IsNumber()) return wrongType();
            out.data = static_cast<float>(json.AsNumber());
            return Result::Ok;
        case FieldKind::String:
            if (json.kind != JsonNode::Kind::String) return wrongType();
            out.data = json.text;
            return Result::Ok;
        case FieldKind::Vec2:
            if (!ReadNumbers(json, 2, 2, n)) return wrongType();
            out.data = Vec2{n[0], n[1]};
            return Result::Ok;
        case FieldKind::Vec3:
            n[2] = 0;
            if (!ReadNumbers(json, 2, 3, n)) return wrongType();
            out.data = Vec3{n[0], n[1], n[2]};
            return Result::Ok;
        case FieldKind::Color: {
            Color c;
            if (json.kind == JsonNode::Kind::String) {
                if (!ReadHexColor(json.text, c)) return wrongType();
            } else {
                if (!ReadNumbers(json, 3, 4, n)) return wrongType();
                c = {n[0], n[1], n[2], n[3]};
            }
            out.data = c;
            return Result::Ok;
        }
        case FieldKind::Enum: {
            if (!type.enumNames || type.enumNames->values.empty()) return Fail(json, keyPath, "the field's enum has no registered names");
            if (json.kind != JsonNode::Kind::String) return wrongType();
            std::string known;
            for (const auto& [name, value] : type.enumNames->values) {
                if (name == json.text) {
                    out.data = value;
                    return Result::Ok;
                }
                known += (known.empty() ? "" : ", ") + name;
            }
            return Fail(json, keyPath, "unknown " + type.enumNames->typeName + " value '" + json.text + "' (expected " + known + ")");
        }
        case FieldKind::Object:
        case FieldKind::Component: return ReadReference(json, type, keyPath, out);
        case FieldKind::Resource:
            if (json.kind == JsonNode::Kind::Null) {
                out.data = std::any();
                return Result::Ok;
            }
            if (json.kind != JsonNode::Kind::String) return wrongType();
            if (!resolve) {
                out.data = std::any();
                return Result::Ok;
            }
            out.data = type.loadResource(json.text);
            if (std::get<std::any>(out.data).has_value()) return Result::Ok;
            Log::Warning(TemplateErrorText(file, json.line, keyPath, "resource '" + json.text + "' not found; the field keeps its value"));
            return Result::Missing;
        case FieldKind::List: {
            if (json.kind != JsonNode::Kind::Array) return wrongType();
            FieldList items(json.items.size());
            for (std::size_t i = 0; i < json.items.size(); ++i) {
                // A missing resource inside a list stays in its place, empty.
                if (Read(json.items[i], *type.element, keyPath + "[" + std::to_string(i) + "]", items[i]) == Result::Error)
                    return Result::Error;
            }
            out.data = std::move(items);
            return Result::Ok;
        }
    }
    return wrongType();
}

FieldReader::Result FieldReader::ReadReference(const JsonNode& json, const FieldType& type, const std::string& keyPath, FieldValue& out) {
    const bool wantsComponent = type.kind == FieldKind::Component;
    if (json.kind == JsonNode::Kind::Null) {
        if (wantsComponent) out.data = static_cast<Component*>(nullptr);
        else out.data = static_cast<GameObject*>(nullptr);
        return Result::Ok;
    }
    if (json.kind != JsonNode::Kind::String) return Fail(json, keyPath, "expected " + WantedName(type) + ", got " + json.KindName());
    const std::string& path = json.text;
    if (path.empty()) return Fail(json, keyPath, "empty reference path (\".\" is the template's root, null is none)");
    if (check) {
        if (!check(path)) return Fail(json, keyPath, "bad reference: no object at '" + path + "' in this template");
        if (wantsComponent) out.data = static_cast<Component*>(nullptr);
        else out.data = static_cast<GameObject*>(nullptr);
        return Result::Ok;
    }
    GameObject* target = resolve(path);
    if (!target) return Fail(json, keyPath, "bad reference: no object at '" + path + "' in this template");
    if (!wantsComponent) {
        out.data = target;
        return Result::Ok;
    }
    Component* component = type.findComponent(*target);
    if (!component) {
        std::string wanted = type.componentType ? ComponentRegistry::NameOf(*type.componentType) : "";
        if (wanted.empty()) wanted = "the wanted component";
        return Fail(json, keyPath, "bad reference: '" + path + "' has no " + wanted);
    }
    out.data = component;
    return Result::Ok;
}

}  // namespace Engine
