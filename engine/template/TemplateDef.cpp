/*
 * Finds nodes in a template by path and words its errors. Nested templates are looked through, so
 * a path can go on into their children.
 */
#include "engine/template/TemplateDef.h"

namespace Engine {

// Follows instances of instances down to the template that really lists children; an instance's
// own list is empty.
const std::vector<NodeDef>& NodeDef::effectiveChildren() const {
    return nested ? nested->root.effectiveChildren() : children;
}

// "Panel/Done" takes "Panel", then searches it for "Done". An empty path gives the root, "a//b"
// gives null, and the first of several equal names wins.
const NodeDef* TemplateDef::Find(std::string_view objectPath) const {
    if (objectPath == ".") return &root;
    const NodeDef* node = &root;
    while (!objectPath.empty()) {
        const std::size_t slash = objectPath.find('/');
        const std::string_view part = objectPath.substr(0, slash);
        objectPath = slash == std::string_view::npos ? std::string_view{} : objectPath.substr(slash + 1);
        if (part.empty()) return nullptr;
        const NodeDef* next = nullptr;
        for (const NodeDef& child : node->effectiveChildren())
            if (child.name == part) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

std::string TemplateErrorText(const JsonDocument& document, const std::vector<std::string>& jsonPath,
                              const std::string& keyPath, const std::string& message) {
    std::vector<std::string> at = jsonPath;
    int line = document.LineOf(at);
    while (line == 0 && !at.empty()) {
        at.pop_back();
        line = document.LineOf(at);
    }
    return JsonDocument::ErrorText(document.FileName(), keyPath, message, line);
}

}  // namespace Engine
