/*
 * Parses JSON text into a tree of JsonNode that remembers the line of each value and key. The JSON
 * library's SAX events carry no line numbers, so TokenLines first scans the whole text and records
 * one line per event, and TreeBuilder takes the next entry at each event. The two must stay in
 * step: an event that skipped its entry would shift every later line. Open containers sit on a
 * stack whose top receives the next value, and a repeated key stops the parse.
 */
#include "engine/template/JsonTree.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// The line of every SAX event, in event order, found by a light scan of the text. For valid JSON the
// scan meets exactly one token per event: brackets, strings (keys or values) and bare literals.
std::vector<int> TokenLines(std::string_view text) {
    // For {"a": 1} the scan records four lines, for the opening brace, the key, the number and the
    // closing brace, matching the start, key, number and end events.
    std::vector<int> lines;
    int line = 1;
    std::size_t i = 0;
    // A UTF-8 byte order mark is no token; without the skip it would be recorded as a literal and
    // put all lines off by one entry.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    auto isDelimiter = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ':' || c == '{' || c == '}' ||
               c == '[' || c == ']' || c == '"';
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == ',' || c == ':') {
            // Commas and colons raise no SAX event, so they must not add a line.
            ++i;
        } else if (c == '{' || c == '}' || c == '[' || c == ']') {
            lines.push_back(line);
            ++i;
        } else if (c == '"') {
            lines.push_back(line);
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Steps over the escaped character, so that \" does not end the string early.
                if (text[i] == '\\') ++i;
                else if (text[i] == '\n') ++line;
            }
            ++i;
        } else {
            lines.push_back(line);
            while (i < text.size() && !isDelimiter(text[i])) ++i;
        }
    }
    return lines;
}

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // `root` is filled in place and must outlive the builder; `lines` must come from the same text
    // that is parsed.
    TreeBuilder(JsonNode& root, std::vector<int> lines) : root(root), lines(std::move(lines)) {}

    bool null() override { return Value(JsonNode{}); }
    bool boolean(bool value) override {
        JsonNode n;
        n.kind = JsonNode::Kind::Bool;
        n.boolean = value;
        return Value(std::move(n));
    }
    bool number_integer(number_integer_t value) override {
        JsonNode n;
        n.kind = JsonNode::Kind::Integer;
        n.integer = value;
        return Value(std::move(n));
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonNode n;
        // The library reports non-negative integers as unsigned. Those that fit stay integers;
        // 9223372036854775808, one above INT64_MAX, becomes a double and may lose precision for
        // larger values.
        if (value <= static_cast<number_unsigned_t>(INT64_MAX)) {
            n.kind = JsonNode::Kind::Integer;
            n.integer = static_cast<std::int64_t>(value);
        } else {
            n.kind = JsonNode::Kind::Float;
            n.number = static_cast<double>(value);
        }
        return Value(std::move(n));
    }
    bool number_float(number_float_t value, const string_t&) override {
        JsonNode n;
        n.kind = JsonNode::Kind::Float;
        n.number = value;
        return Value(std::move(n));
    }
    bool string(string_t& value) override {
        JsonNode n;
        n.kind = JsonNode::Kind::String;
        n.text = std::move(value);
        return Value(std::move(n));
    }
    // JSON text has no binary values, but the SAX interface requires the method.
    bool binary(binary_t&) override { return Value(JsonNode{}); }
    bool start_object(std::size_t) override {
        JsonNode n;
        n.kind = JsonNode::Kind::Object;
        return Open(std::move(n));
    }
    bool key(string_t& value) override {
        // Taken before the duplicate test, so the error names the line of the second occurrence.
        const int line = NextLine();
        JsonNode& object = *stack.back();
        for (const auto& m : object.members)
            if (m.key == value) {
                errorText = "duplicate key '" + value + "'";
                errorLine = line;
                return false;
            }
        // Adds the member with an empty value, which Slot hands out for the value that follows.
        object.members.push_back({value, line, {}});
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        JsonNode n;
        n.kind = JsonNode::Kind::Array;
        return Open(std::move(n));
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> the part after the colon.
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        errorText = "malformed JSON: " + what;
        errorLine = 0;
        const auto at = std::string(ex.what()).find("at line ");
        // "at line " is eight characters long, so atoi starts at the digits and stops at the
        // comma. Without that phrase the line stays 0.
        if (at != std::string::npos) errorLine = std::atoi(ex.what() + at + 8);
        return false;
    }

    std::string errorText;
    int errorLine = 0;

private:
    // Falls back to the last known line, or 0 if there is none, when events outnumber the recorded
    // tokens.
    int NextLine() { return next < lines.size() ? lines[next++] : (lines.empty() ? 0 : lines.back()); }

    // Where the next value goes: the root, the end of an array, or the member whose key came last.
    JsonNode* Slot() {
        if (stack.empty()) return &root;
        JsonNode& parent = *stack.back();
        if (parent.kind == JsonNode::Kind::Array) {
            parent.items.emplace_back();
            return &parent.items.back();
        }
        return &parent.members.back().value;
    }
    bool Value(JsonNode node) {
        node.line = NextLine();
        *Slot() = std::move(node);
        return true;
    }
    bool Open(JsonNode node) {
        node.line = NextLine();
        // The slot has to be found before the push, while the parent is still on top of the stack.
        // The stack then holds the node's address in the tree, not that of the local copy.
        JsonNode* slot = Slot();
        *slot = std::move(node);
        stack.push_back(slot);
        return true;
    }
    bool Close() {
        // The line is not kept, but the closing bracket's entry must be used up to stay in step
        // with the events.
        NextLine();
        stack.pop_back();
        return true;
    }

    JsonNode& root;
    std::vector<int> lines;
    std::size_t next = 0;
    // Pointers stay valid: a node's own vectors only grow while it is the innermost open one.
    std::vector<JsonNode*> stack;
};

}  // namespace

// A linear search that returns null for an absent key, and also for nodes with no members, such as
// arrays. The pointer leads into this node and lasts only while its members stay unchanged.
const JsonNode* JsonNode::Get(std::string_view key) const {
    for (const Member& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

// The words carry their article so they can be put straight into a message.
const char* JsonNode::KindName() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Integer: return "an integer";
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

// On success `error` and `errorLine` are not touched. On failure `out` may hold the part of the
// tree built so far, and `errorLine` is 0 when no line is known.
bool JsonTree::Parse(std::string_view text, JsonNode& out, std::string& error, int& errorLine) {
    out = JsonNode{};
    TreeBuilder builder(out, TokenLines(text));
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) return true;
    error = builder.errorText.empty() ? "malformed JSON" : builder.errorText;
    errorLine = builder.errorLine;
    return false;
}

}  // namespace Engine
