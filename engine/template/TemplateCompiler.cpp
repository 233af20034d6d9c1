/*
 * Turns template JSON into a TemplateDef, or into one error line. Compile parses the text, then
 * runs two passes of Compiler over it: Node builds the tree and looks up component types and
 * fields, and Values test-reads the field values, with reference paths checked against the
 * finished tree. Each step returns false on its first fault, with the text in `error`, and the
 * callers pass that straight up. Two paths travel along: `at` finds a line in the document, and
 * `keyPath` is the readable form shown in messages.
 */
#include "engine/template/TemplateCompiler.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonNumber.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/FieldReader.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
// Where a value sits in the document: member names and decimal array indices.
using Tokens = std::vector<std::string>;

// Gives "name" for an empty base, and "children[0].name" for base "children[0]".
std::string Join(const std::string& base, const std::string& key) { return base.empty() ? key : base + "." + key; }
// Index("", "children", 2) gives "children[2]", and under "children[2]" the next level gives
// "children[2].children[0]".
std::string Index(const std::string& base, const char* key, std::size_t i) {
    return Join(base, key) + "[" + std::to_string(i) + "]";
}
// Takes its own copy, so the caller's path is unchanged and can be used for the next sibling.
Tokens With(Tokens tokens, std::string step) {
    tokens.push_back(std::move(step));
    return tokens;
}

// Holds the document and the loader by reference, so it must not outlive either; Compile keeps
// both alive around it.
class Compiler {
public:
    Compiler(const JsonDocument& doc, const TemplateCompiler::NestedLoader& loadNested)
        : doc(doc), loadNested(loadNested) {}

    // Fills `out` from one object and calls itself for the children. `defaultName` is given only
    // for the root; a child gets "" and so must name itself or take its nested template's name.
    bool Node(const Json& json, const Tokens& at, const std::string& keyPath, NodeDef& out,
              const std::string& defaultName) {
        out.keyPath = keyPath;
        if (!json.is_object())
            return Fail(at, keyPath,
                        std::string("an object must be a JSON object, got ") + JsonDocument::KindName(json));
        // Settled before the loop, because "components" or "children" may be written ahead of
        // "template" and must be refused for an instance all the same.
        const bool isInstance = json.contains("template");
        // In the order of the file, so the first fault reported is the first one written.
        for (const std::string& name : doc.KeysInOrder(at)) {
            const std::string key = Join(keyPath, name);
            const Tokens where = With(at, name);
            const Json& v = json.at(name);
            if (name == "name") {
                if (!v.is_string()) return WrongType(v, where, key, "a string");
                const std::string& text = v.get_ref<const std::string&>();
                // TemplateDef::Find splits paths at '/' and refuses empty parts, so an object with
                // such a name could never be referred to.
                if (text.empty() || text.find('/') != std::string::npos)
                    return Fail(where, key, "a name must be non-empty and hold no '/'");
                out.name = text;
            } else if (name == "active") {
                if (!v.is_boolean()) return WrongType(v, where, key, "a boolean");
                out.active = v.get<bool>();
            } else if (name == "tag") {
                if (!v.is_string()) return WrongType(v, where, key, "a string");
                out.tag = v.get<std::string>();
            } else if (name == "layer") {
                // Whole numbers only: 3.0 is a float to the JSON library and is refused here. The
                // conversion below then catches integers that can't be taken as an int and says
                // why.
                if (!v.is_number_integer()) return WrongType(v, where, key, "an integer");
                std::string why;
                const std::optional<int> layer = JsonNumber::Int(v, why);
                if (!layer) return Fail(where, key, why);
                out.layer = *layer;
            } else if (name == "transform" || name == "rectTransform") {
                if (!Transform(v, where, key, name, out)) return false;
            } else if (name == "components" && !isInstance) {
                if (!v.is_array()) return WrongType(v, where, key, "an array");
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // The entry is added first and filled in place; Component gets only this
                    // entry, so the vector can't grow and move it meanwhile.
                    out.components.emplace_back();
                    if (!Component(v[i], With(where, std::to_string(i)), Index(keyPath, "components", i),
                                   out.components.back()))
                        return false;
                }
            } else if (name == "children" && !isInstance) {
                if (!v.is_array()) return WrongType(v, where, key, "an array");
                // Sized once up front, so the reference to each child stays good while the
                // recursion fills it.
                out.children.resize(v.size());
                for (std::size_t i = 0; i < v.size(); ++i)
                    if (!Node(v[i], With(where, std::to_string(i)), Index(keyPath, "children", i), out.children[i], ""))
                        return false;
            } else if (name == "template") {
                if (!v.is_string()) return WrongType(v, where, key, "a template path");
                const std::string& path = v.get_ref<const std::string&>();
                std::string nestedError;
                // The shared pointer keeps the inner template alive as long as this node. If
                // loading fails, its message is wrapped in ours, so the line reported is the one
                // that names the template.
                out.nested = loadNested(path, nestedError);
                if (!out.nested) return Fail(where, key, "cannot use template '" + path + "': " + nestedError);
            } else {
                return Fail(where, key,
                            isInstance
                                ? "unknown key '" + name +
                                      "' (an instance of another template takes name, active, tag, layer, transform)"
                                : "unknown key '" + name +
                                      "' (expected name, active, tag, layer, transform, rectTransform, components, "
                                      "children, template)");
            }
        }
        // Waits until the loop is over, as "name" may follow "template". The order is the node's
        // own name, then the nested root's, then the default, which for the root of "Screens/Home"
        // is "Home".
        if (out.nested && out.name.empty()) out.name = out.nested->root.name;
        if (out.name.empty()) out.name = defaultName;
        if (out.name.empty()) return Fail(at, keyPath, "an object needs a \"name\"");
        return true;
    }

    // Second pass, once the whole tree exists: every field value and every reference path.
    bool Values(const NodeDef& node, const TemplateDef& def) {
        // Here a reference is good if its path names a node of the definition; TemplateBuilder
        // later looks for a real object instead.
        FieldReader reader =
            FieldReader::Checking(doc, [&def](std::string_view path) { return def.Find(path) != nullptr; });
        // Receives the values and is then dropped. Each build reads them again from the JSON.
        FieldValue scratch;
        for (const FieldDef& f : node.transformFields)
            if (reader.Read(*f.value, f.jsonPath, f.spec.type, f.keyPath, scratch) == FieldReader::Result::Error)
                return Fail(reader.error());
        for (const ComponentDef& c : node.components)
            for (const FieldDef& f : c.fields)
                if (reader.Read(*f.value, f.jsonPath, f.spec.type, f.keyPath, scratch) == FieldReader::Result::Error)
                    return Fail(reader.error());
        for (const NodeDef& child : node.children)
            if (!Values(child, def)) return false;
        return true;
    }

    std::string error;

private:
    bool Transform(const Json& v, const Tokens& at, const std::string& key, const std::string& which, NodeDef& out) {
        if (!v.is_object()) return WrongType(v, at, key, "an object");
        // Both keys fill the same slot, so whichever comes second in the file is the one reported.
        if (out.transformType)
            return Fail(at, key, "an object has one transform: give \"transform\" or \"rectTransform\"");
        const std::string typeName = which == "transform" ? "Transform" : "RectTransform";
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) return Fail(at, key, "unknown component type '" + typeName + "' (not registered)");
        out.transformType = type;
        return Fields(v, at, key, *type, out.transformFields);
    }

    bool Component(const Json& json, const Tokens& at, const std::string& keyPath, ComponentDef& out) {
        if (!json.is_object()) return WrongType(json, at, keyPath, "an object");
        // Looked up ahead of the loop, since "fields" can be written before "type" and can't be
        // checked without it.
        const auto type = json.find("type");
        if (type == json.end()) return Fail(at, keyPath, "a component needs a \"type\"");
        const Tokens typeAt = With(at, "type");
        if (!type->is_string()) return WrongType(*type, typeAt, Join(keyPath, "type"), "a type name");
        const std::string& typeName = type->get_ref<const std::string&>();
        out.type = ComponentRegistry::Find(typeName);
        if (!out.type) return Fail(typeAt, Join(keyPath, "type"), "unknown component type '" + typeName + "'");
        if (out.type->isTransform())
            return Fail(typeAt, Join(keyPath, "type"),
                        "'" + typeName + "' is a transform: set it in \"transform\" or \"rectTransform\"");
        // The JSON library's default objects iterate sorted by key, so the order of the file has
        // to come from the document.
        for (const std::string& name : doc.KeysInOrder(at)) {
            const std::string key = Join(keyPath, name);
            const Tokens where = With(at, name);
            const Json& v = json.at(name);
            if (name == "type") continue;
            if (name == "enabled") {
                if (!v.is_boolean()) return WrongType(v, where, key, "a boolean");
                out.enabled = v.get<bool>();
            } else if (name == "fields") {
                if (!v.is_object()) return WrongType(v, where, key, "an object");
                if (!Fields(v, where, key, *out.type, out.fields)) return false;
            } else {
                return Fail(where, key, "unknown key '" + name + "' (expected type, enabled, fields)");
            }
        }
        return true;
    }

    // Shared by transforms and components. An empty object is fine and adds nothing. Only the
    // field names are checked here; the values wait for the second pass, because a reference may
    // point to a node not compiled yet.
    bool Fields(const Json& json, const Tokens& at, const std::string& keyPath, const ComponentType& type,
                std::vector<FieldDef>& out) {
        for (const std::string& name : doc.KeysInOrder(at)) {
            const std::string key = Join(keyPath, name);
            const FieldSpec* spec = type.FindField(name);
            if (!spec) return Fail(With(at, name), key, "unknown field '" + name + "' of " + type.name());
            // The value is kept as a pointer into the parsed document, so that document must stay
            // in place and unchanged as long as the definition is used.
            out.push_back(FieldDef{*spec, &json.at(name), With(at, name), key});
        }
        return true;
    }

    bool WrongType(const Json& v, const Tokens& at, const std::string& key, const std::string& wanted) {
        return Fail(at, key, "expected " + wanted + ", got " + JsonDocument::KindName(v));
    }
    // Returns false in every case, so a caller can report and leave with a single `return
    // Fail(...)`.
    bool Fail(const Tokens& at, const std::string& key, const std::string& message) {
        return Fail(TemplateErrorText(doc, at, key, message));
    }
    bool Fail(const std::string& text) {
        error = text;
        return false;
    }

    const JsonDocument& doc;
    const TemplateCompiler::NestedLoader& loadNested;
};

}  // namespace

std::shared_ptr<TemplateDef> TemplateCompiler::Compile(std::string text, const std::string& path,
                                                       const std::string& file, const NestedLoader& loadNested,
                                                       std::string& error) {
    // The document is parsed straight into the definition that will own it, before any field
    // points into it. Copying or replacing it afterwards would leave those pointers behind.
    auto def = std::make_shared<TemplateDef>();
    // A key written twice in a template is always a slip: one of the two values would be lost.
    def->document = JsonDocument::Parse(file, std::move(text), true);
    if (!def->document.Ok()) {
        error = def->document.Error();
        return nullptr;
    }
    def->path = path;
    def->file = file;
    // The last part of the path becomes the default name; a path without '/' is used whole.
    const std::size_t slash = path.find_last_of('/');
    Compiler compiler(def->document, loadNested);
    // Values runs only if Node succeeded, so reference paths are looked up in a complete tree.
    if (!compiler.Node(def->document.Root(), {}, "", def->root,
                       slash == std::string::npos ? path : path.substr(slash + 1)) ||
        !compiler.Values(def->root, *def)) {
        error = compiler.error;
        return nullptr;
    }
    return def;
}

}  // namespace Engine
