#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/JsonDocument.h"
#include "engine/template/FieldType.h"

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

    // `document` is the template's, for the lines of errors; it must outlive the reader.
    static FieldReader Checking(const JsonDocument& document, PathCheck check);
    static FieldReader Building(const JsonDocument& document, PathResolve resolve);

    // `jsonPath` is where `json` sits in the document.
    Result Read(const nlohmann::json& json, const std::vector<std::string>& jsonPath, const FieldType& type,
                const std::string& keyPath, FieldValue& out);
    // The one-line error after Result::Error.
    const std::string& error() const { return errorText; }

private:
    explicit FieldReader(const JsonDocument& document) : document(document) {}
    Result Fail(const std::vector<std::string>& jsonPath, const std::string& keyPath, const std::string& message);
    Result ReadReference(const nlohmann::json& json, const std::vector<std::string>& jsonPath, const FieldType& type,
                         const std::string& keyPath, FieldValue& out);

    const JsonDocument& document;
    PathCheck check;
    PathResolve resolve;
    std::string errorText;
};

}  // namespace Engine
