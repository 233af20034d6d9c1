#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/template/FieldType.h"
#include "engine/template/JsonTree.h"

namespace Engine {

// Reads one field value from its JSON for a field type. Run twice for every field: once when the
// template is loaded, against the template's own tree (references only checked to exist, nothing
// loaded), and once per instance, against the objects built (references resolved, resources loaded).
class FieldReader {
public:
    enum class Result { Ok, Missing, Error };
    // Returns whether the template path names an object (check mode), or the object (build mode).
    using PathCheck = std::function<bool(std::string_view)>;
    using PathResolve = std::function<GameObject*(std::string_view)>;

    static FieldReader Checking(std::string file, PathCheck check);
    static FieldReader Building(std::string file, PathResolve resolve);

    Result Read(const JsonNode& json, const FieldType& type, const std::string& keyPath, FieldValue& out);
    // The one-line error after Result::Error.
    const std::string& error() const { return errorText; }

private:
    explicit FieldReader(std::string file) : file(std::move(file)) {}
    Result Fail(const JsonNode& at, const std::string& keyPath, const std::string& message);
    Result ReadReference(const JsonNode& json, const FieldType& type, const std::string& keyPath, FieldValue& out);

    std::string file;
    PathCheck check;
    PathResolve resolve;
    std::string errorText;
};

}  // namespace Engine
