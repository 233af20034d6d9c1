#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/template/TemplateDef.h"

namespace Engine {

// Turns a template's JSON text into a TemplateDef, checking everything that can be checked without
// building: the shape of the tree, component types, field names, field value types and reference
// paths. Internal to the template module.
class TemplateCompiler {
public:
    // Loads a nested template by path; null with `error` when it cannot.
    using NestedLoader = std::function<std::shared_ptr<const TemplateDef>(const std::string& path, std::string& error)>;

    static std::shared_ptr<TemplateDef> Compile(std::string text, const std::string& path, const std::string& file,
                                                const NestedLoader& loadNested, std::string& error);
};

}  // namespace Engine
