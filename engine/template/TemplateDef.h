#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"
#include "engine/template/ComponentType.h"

namespace Engine {

struct TemplateDef;

// A template checked against the registry and kept parsed: what to build, with the JSON of every
// field value kept (inside its template's document) until an instance resolves it. Internal to the
// template module.
struct FieldDef {
    FieldSpec spec;                         // a copy: later registrations must not move it under a cached template
    const nlohmann::json* value = nullptr;  // in the document of the template that holds it
    std::vector<std::string> jsonPath;      // where the value is, for the line of an error
    std::string keyPath;
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldDef> fields;
};

struct NodeDef {
    std::string name;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    const ComponentType* transformType = nullptr;  // a transform kind replacing the plain one
    std::vector<FieldDef> transformFields;
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
    std::shared_ptr<const TemplateDef> nested;  // this node is an instance of another template
    std::string keyPath;

    const std::vector<NodeDef>& effectiveChildren() const;
};

struct TemplateDef {
    std::string path;       // as asked for, e.g. "Screens/Home"
    std::string file;       // where it was read from
    JsonDocument document;  // the parsed text, which the field values point into
    NodeDef root;

    // The node a template path ("." for the root, "Panel/Done" below it) names, or null.
    const NodeDef* Find(std::string_view objectPath) const;
};

// The one line a broken template is reported with; the shape of every JSON error
// (JsonDocument::ErrorText), with the line of `jsonPath` (or of the nearest value above it).
std::string TemplateErrorText(const JsonDocument& document, const std::vector<std::string>& jsonPath,
                              const std::string& keyPath, const std::string& message);

}  // namespace Engine
