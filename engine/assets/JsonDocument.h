#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// One parsed JSON file of the content: its name for messages, its text and its tree. Cheap to
// copy (the parsed file is shared and never changes). Include <nlohmann/json.hpp> where the
// tree itself is walked; most code reads it through AssetReader instead.
class JsonDocument {
public:
    // A document that failed: not found (`missing`), unreadable or broken, with `error` saying so.
    static JsonDocument Failure(std::string fileName, std::string error, bool missing = false);
    // Parses `text`. A syntax error names the file, line and column:
    // "file CustomerDataSO/3.json: line 4, column 12: syntax error while parsing object ...".
    // A key given twice in one object keeps its last value, or with `refuseDuplicateKeys` is an
    // error naming the key and the line of its second appearance.
    static JsonDocument Parse(std::string fileName, std::string text, bool refuseDuplicateKeys = false);

    // The one shape of every error about a value of a JSON file, whoever reads it:
    // "file <name>: key '<key path>': <message> (line <n>)"; without a key path, "the top level"
    // stands in; without a line, the bracket is left out.
    static std::string ErrorText(const std::string& fileName, const std::string& keyPath, const std::string& message,
                                 int line);
    // What a value is, for messages that name what was found: "a string", "an integer", "null" ...
    static const char* KindName(const nlohmann::json& value);

    JsonDocument();
    bool Ok() const;
    // The file was not there at all; Error() says so too.
    bool Missing() const;
    const std::string& Error() const;
    const std::string& FileName() const;
    const std::string& Text() const;
    // The tree; a null value when the document failed.
    const nlohmann::json& Root() const;

    // The line (from 1) where the value at `path` starts: for an object member the line of its
    // key, for an array element the line of the element. `path` is a list of member names and
    // decimal array indices, as in {"info", "2", "angle"}. 0 when the path is not in the text.
    // nlohmann keeps no positions, so this scans the text; it is meant for error messages.
    int LineOf(const std::vector<std::string>& path) const;
    // The member names of the object at `path` in the order of the text (the tree sorts them);
    // empty when the path is no object.
    std::vector<std::string> KeysInOrder(const std::vector<std::string>& path) const;

private:
    struct Data;
    explicit JsonDocument(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data;
};

}  // namespace Engine
