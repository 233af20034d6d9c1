#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/template/ComponentType.h"
#include "engine/template/JsonTree.h"

namespace Engine {

struct TemplateDef;

// A template checked against the registry and kept parsed: what to build, with the JSON of every
// field value kept (with its line) until an instance resolves it. Internal to the template module.
struct FieldDef {
    FieldSpec spec;  // a copy: later registrations must not move it under a cached template
    JsonNode value;
    std::string keyPath;
    int line = 0;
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
    int line = 0;

    const std::vector<NodeDef>& effectiveChildren() const;
};

struct TemplateDef {
    std::string path;  // as asked for, e.g. "Screens/Home"
    std::string file;  // where it was read from
    NodeDef root;

    // The node a template path ("." for the root, "Panel/Done" below it) names, or null.
    const NodeDef* Find(std::string_view objectPath) const;
};

// "<file>:<line>: <key path>: <message>", the one line a broken template is reported with.
std::string TemplateErrorText(const std::string& file, int line, const std::string& keyPath, const std::string& message);

}  // namespace Engine
