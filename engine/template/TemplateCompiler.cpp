#include "engine/template/TemplateCompiler.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/template/FieldReader.h"

namespace Engine {

namespace {

std::string Join(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
std::string Index(const std::string& base, const char* key, std::size_t i) { return Join(base, key) + "[" + std::to_string(i) + "]"; }

class Compiler {
public:
    Compiler(const std::string& file, const TemplateCompiler::NestedLoader& loadNested) : file(file), loadNested(loadNested) {}

    bool Node(const JsonNode& json, const std::string& keyPath, NodeDef& out, const std::string& defaultName) {
        out.keyPath = keyPath;
        out.line = json.line;
        if (json.kind != JsonNode::Kind::Object) return Fail(json.line, keyPath, std::string("an object must be a JSON object, got ") + json.KindName());
        const bool isInstance = json.Get("template") != nullptr;
        for (const auto& m : json.members) {
            const std::string key = Join(keyPath, m.key);
            const JsonNode& v = m.value;
            if (m.key == "name") {
                if (v.kind != JsonNode::Kind::String) return WrongType(v, key, "a string");
                if (v.text.empty() || v.text.find('/') != std::string::npos) return Fail(v.line, key, "a name must be non-empty and hold no '/'");
                out.name = v.text;
            } else if (m.key == "active") {
                if (v.kind != JsonNode::Kind::Bool) return WrongType(v, key, "a boolean");
                out.active = v.boolean;
            } else if (m.key == "tag") {
                if (v.kind != JsonNode::Kind::String) return WrongType(v, key, "a string");
                out.tag = v.text;
            } else if (m.key == "layer") {
                if (v.kind != JsonNode::Kind::Integer) return WrongType(v, key, "an integer");
                out.layer = static_cast<int>(v.integer);
            } else if (m.key == "transform" || m.key == "rectTransform") {
                if (!Transform(v, key, m.key, out)) return false;
            } else if (m.key == "components" && !isInstance) {
                if (v.kind != JsonNode::Kind::Array) return WrongType(v, key, "an array");
                for (std::size_t i = 0; i < v.items.size(); ++i) {
                    out.components.emplace_back();
                    if (!Component(v.items[i], Index(keyPath, "components", i), out.components.back())) return false;
                }
            } else if (m.key == "children" && !isInstance) {
                if (v.kind != JsonNode::Kind::Array) return WrongType(v, key, "an array");
                out.children.resize(v.items.size());
                for (std::size_t i = 0; i < v.items.size(); ++i)
                    if (!Node(v.items[i], Index(keyPath, "children", i), out.children[i], "")) return false;
            } else if (m.key == "template") {
                if (v.kind != JsonNode::Kind::String) return WrongType(v, key, "a template path");
                std::string nestedError;
                out.nested = loadNested(v.text, nestedError);
                if (!out.nested) return Fail(v.line, key, "cannot use template '" + v.text + "': " + nestedError);
            } else {
                return Fail(m.keyLine, key,
                            isInstance ? "unknown key '" + m.key + "' (an instance of another template takes name, active, tag, layer, transform)"
                                       : "unknown key '" + m.key + "' (expected name, active, tag, layer, transform, rectTransform, components, children, template)");
            }
        }
        if (out.nested && out.name.empty()) out.name = out.nested->root.name;
        if (out.name.empty()) out.name = defaultName;
        if (out.name.empty()) return Fail(json.line, keyPath, "an object needs a \"name\"");
        return true;
    }

    // Second pass, once the whole tree exists: every field value and every reference path.
    bool Values(const NodeDef& node, const TemplateDef& def) {
        FieldReader reader = FieldReader::Checking(file, [&def](std::string_view path) { return def.Find(path) != nullptr; });
        FieldValue scratch;
        for (const FieldDef& f : node.transformFields)
            if (reader.Read(f.value, f.spec.type, f.keyPath, scratch) == FieldReader::Result::Error) return Fail(reader.error());
        for (const ComponentDef& c : node.components)
            for (const FieldDef& f : c.fields)
                if (reader.Read(f.value, f.spec.type, f.keyPath, scratch) == FieldReader::Result::Error) return Fail(reader.error());
        for (const NodeDef& child : node.children)
            if (!Values(child, def)) return false;
        return true;
    }

    std::string error;

private:
    bool Transform(const JsonNode& v, const std::string& key, const std::string& which, NodeDef& out) {
        if (v.kind != JsonNode::Kind::Object) return WrongType(v, key, "an object");
        if (out.transformType) return Fail(v.line, key, "an object has one transform: give \"transform\" or \"rectTransform\"");
        const std::string typeName = which == "transform" ? "Transform" : "RectTransform";
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return Fail(v.line, key, "unknown component type '" + typeName + "' (not registered)");
        out.transformType = type;
        return Fields(v, key, *type, out.transformFields);
    }

    bool Component(const JsonNode& json, const std::string& keyPath, ComponentDef& out) {
        if (json.kind != JsonNode::Kind::Object) return WrongType(json, keyPath, "an object");
        const JsonNode* type = json.Get("type");
        if (!type) return Fail(json.line, keyPath, "a component needs a \"type\"");
        if (type->kind != JsonNode::Kind::String) return WrongType(*type, Join(keyPath, "type"), "a type name");
        out.type = ComponentRegistry::Find(type->text);
        if (!out.type) return Fail(type->line, Join(keyPath, "type"), "unknown component type '" + type->text + "'");
        if (out.type->isTransform())
            return Fail(type->line, Join(keyPath, "type"), "'" + type->text + "' is a transform: set it in \"transform\" or \"rectTransform\"");
        for (const auto& m : json.members) {
            const std::string key = Join(keyPath, m.key);
            if (m.key == "type") continue;
            if (m.key == "enabled") {
                if (m.value.kind != JsonNode::Kind::Bool) return WrongType(m.value, key, "a boolean");
                out.enabled = m.value.boolean;
            } else if (m.key == "fields") {
                if (m.value.kind != JsonNode::Kind::Object) return WrongType(m.value, key, "an object");
                if (!Fields(m.value, key, *out.type, out.fields)) return false;
            } else {
                return Fail(m.keyLine, key, "unknown key '" + m.key + "' (expected type, enabled, fields)");
            }
        }
        return true;
    }

    bool Fields(const JsonNode& json, const std::string& keyPath, const ComponentType& type, std::vector<FieldDef>& out) {
        for (const auto& m : json.members) {
            const std::string key = Join(keyPath, m.key);
            const FieldSpec* spec = type.FindField(m.key);
            if (!spec) return Fail(m.keyLine, key, "unknown field '" + m.key + "' of " + type.name());
            out.push_back(FieldDef{*spec, m.value, key, m.value.line});
        }
        return true;
    }

    bool WrongType(const JsonNode& v, const std::string& key, const std::string& wanted) {
        return Fail(v.line, key, "expected " + wanted + ", got " + v.KindName());
    }
    bool Fail(int line, const std::string& key, const std::string& message) { return Fail(TemplateErrorText(file, line, key, message)); }
    bool Fail(const std::string& text) {
        error = text;
        return false;
    }

    const std::string& file;
    const TemplateCompiler::NestedLoader& loadNested;
};

}  // namespace

std::shared_ptr<TemplateDef> TemplateCompiler::Compile(std::string_view text, const std::string& path, const std::string& file,
                                                      const NestedLoader& loadNested, std::string& error) {
    JsonNode json;
    std::string parseError;
    int line = 0;
    if (!JsonTree::Parse(text, json, parseError, line)) {
        error = TemplateErrorText(file, line, "", parseError);
        return nullptr;
    }
    auto def = std::make_shared<TemplateDef>();
    def->path = path;
    def->file = file;
    const std::size_t slash = path.find_last_of('/');
    Compiler compiler(file, loadNested);
    if (!compiler.Node(json, "", def->root, slash == std::string::npos ? path : path.substr(slash + 1)) ||
        !compiler.Values(def->root, *def)) {
        error = compiler.error;
        return nullptr;
    }
    return def;
}

}  // namespace Engine
