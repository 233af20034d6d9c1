#include "engine/assets/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>
#include <unordered_map>

namespace Engine {

struct JsonDocument::Data {
    std::string fileName;
    std::string text;
    nlohmann::json root;
    std::string error;
    bool ok = false;
    bool missing = false;
    // The members of every object in text order, by the object's joined path; made by one walk the
    // first time it is asked for, so readers that never ask (data assets) never pay for it.
    mutable std::once_flag keyOrderOnce;
    mutable std::unordered_map<std::string, std::vector<std::string>> keyOrder;
};

namespace {

// Walks text that is already known to be valid JSON to find where a value starts. It only
// needs to tell strings, containers and scalars apart, so it stays small.
class PositionScanner {
public:
    explicit PositionScanner(std::string_view text) : text(text) {}

    // Byte offset where `path` starts (its key for an object member), or npos.
    std::size_t Find(const std::vector<std::string>& path) {
        pos = 0;
        SkipSpace();
        if (pos < text.size() && text.compare(pos, 3, "\xEF\xBB\xBF") == 0) pos += 3;  // a byte-order mark
        SkipSpace();
        std::size_t found = pos;
        for (const std::string& step : path) {
            if (pos >= text.size()) return std::string_view::npos;
            if (text[pos] == '{') {
                if (!FindMember(step, found)) return std::string_view::npos;
            } else if (text[pos] == '[') {
                if (!FindElement(step)) return std::string_view::npos;
                found = pos;
            } else {
                return std::string_view::npos;
            }
        }
        return found;
    }

    // Calls `visit(objectPath, key, keyAt)` for every member of every object, in text order, with
    // the path of the object that holds it (member names and decimal indices, as LineOf takes);
    // stops early when `visit` returns false. Iterative, so deep nesting is no risk.
    template <class Visit>
    void Members(Visit visit) {
        struct Frame {
            bool object = false;
            std::size_t index = 0;
            bool wantKey = true;
        };
        std::vector<Frame> stack;
        std::vector<std::string> path;  // the steps to the value being read
        auto endValue = [&] {
            if (stack.empty()) return;
            path.pop_back();
            if (stack.back().object) stack.back().wantKey = true;
        };
        pos = 0;
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
        for (;;) {
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' ||
                                         text[pos] == '\r' || text[pos] == ',' || text[pos] == ':'))
                ++pos;
            if (pos >= text.size()) return;
            const char c = text[pos];
            if (c == '}' || c == ']') {
                stack.pop_back();
                ++pos;
                endValue();
                continue;
            }
            if (!stack.empty() && stack.back().object && stack.back().wantKey) {
                const std::size_t keyAt = pos;
                std::string key = ReadString();
                if (!visit(path, key, keyAt)) return;
                path.push_back(std::move(key));
                stack.back().wantKey = false;
                continue;
            }
            if (!stack.empty() && !stack.back().object) path.push_back(std::to_string(stack.back().index++));
            if (c == '{' || c == '[') {
                stack.push_back({c == '{', 0, true});
                ++pos;
                continue;
            }
            SkipValue();
            endValue();
        }
    }

private:
    void SkipSpace() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    // At a '"': returns the decoded string and moves past it.
    std::string ReadString() {
        std::string out;
        ++pos;
        while (pos < text.size() && text[pos] != '"') {
            char c = text[pos++];
            if (c == '\\' && pos < text.size()) {
                const char e = text[pos++];
                switch (e) {
                    case 'n': c = '\n'; break;
                    case 't': c = '\t'; break;
                    case 'r': c = '\r'; break;
                    case 'b': c = '\b'; break;
                    case 'f': c = '\f'; break;
                    case 'u': {
                        // Keys with \u escapes are rare in our content; decode the basic plane.
                        const std::uint32_t code = std::stoul(std::string(text.substr(pos, 4)), nullptr, 16);
                        pos += 4;
                        AppendUtf8(out, code);
                        continue;
                    }
                    default: c = e;
                }
            }
            out += c;
        }
        ++pos;
        return out;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    void SkipValue() {
        if (pos >= text.size()) return;
        if (text[pos] == '"') {
            ReadString();
            return;
        }
        if (text[pos] == '{' || text[pos] == '[') {
            int depth = 0;
            do {
                const char c = text[pos];
                if (c == '"') {
                    ReadString();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++pos;
            } while (depth > 0 && pos < text.size());
            return;
        }
        while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' && text[pos] != ' ' &&
               text[pos] != '\n' && text[pos] != '\r' && text[pos] != '\t')
            ++pos;
    }

    // At a '{': leaves `pos` at the value of the last member named `name` (the one the parser
    // keeps) and `keyAt` at its key.
    bool FindMember(const std::string& name, std::size_t& keyAt) {
        ++pos;
        std::size_t valueAt = std::string_view::npos;
        for (;;) {
            SkipSpace();
            if (pos >= text.size() || text[pos] == '}') break;
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            const std::size_t keyStart = pos;
            const std::string key = ReadString();
            SkipSpace();
            ++pos;  // the ':'
            SkipSpace();
            if (key == name) {
                keyAt = keyStart;
                valueAt = pos;
            }
            SkipValue();
        }
        if (valueAt == std::string_view::npos) return false;
        pos = valueAt;
        return true;
    }

    // At a '[': leaves `pos` at element `index`.
    bool FindElement(const std::string& index) {
        if (index.empty() || !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        std::size_t remaining = std::stoul(index);
        ++pos;
        for (;;) {
            SkipSpace();
            if (pos >= text.size() || text[pos] == ']') return false;
            if (text[pos] == ',') {
                ++pos;
                continue;
            }
            if (remaining == 0) return true;
            --remaining;
            SkipValue();
        }
    }

    std::string_view text;
    std::size_t pos = 0;
};

std::string Joined(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& step : path) joined += step + '\x1f';
    return joined;
}

// "info[2].angle" for {"info", "2", "angle"}: decimal steps are taken for array indices.
std::string KeyPathText(const std::vector<std::string>& path) {
    std::string key;
    for (const std::string& step : path) {
        const bool index =
            !step.empty() && std::all_of(step.begin(), step.end(), [](char c) { return c >= '0' && c <= '9'; });
        key += index ? "[" + step + "]" : (key.empty() ? "" : ".") + step;
    }
    return key;
}

int LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 4, column 12:
// syntax error while parsing ..."; we keep what comes after the position.
std::string Reason(const std::string& what) {
    const std::size_t column = what.find(", column ");
    if (column != std::string::npos) {
        const std::size_t colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

JsonDocument::JsonDocument() : data(std::make_shared<Data>()) {}

JsonDocument::JsonDocument(std::shared_ptr<const Data> d) : data(std::move(d)) {}

JsonDocument JsonDocument::Failure(std::string fileName, std::string error, bool missing) {
    auto d = std::make_shared<Data>();
    d->fileName = std::move(fileName);
    d->error = std::move(error);
    d->missing = missing;
    return JsonDocument(std::move(d));
}

JsonDocument JsonDocument::Parse(std::string fileName, std::string text, bool refuseDuplicateKeys) {
    auto d = std::make_shared<Data>();
    d->fileName = std::move(fileName);
    d->text = std::move(text);
    try {
        d->root = nlohmann::json::parse(d->text);
        d->ok = true;
        if (refuseDuplicateKeys) {
            // Each open object's keys so far, by its joined path.
            std::unordered_map<std::string, std::set<std::string>> seen;
            std::vector<std::string> duplicatePath;
            std::size_t duplicateAt = std::string_view::npos;
            PositionScanner(d->text).Members(
                [&](const std::vector<std::string>& object, const std::string& key, std::size_t at) {
                    if (seen[Joined(object)].insert(key).second) return true;
                    duplicatePath = object;
                    duplicatePath.push_back(key);
                    duplicateAt = at;
                    return false;
                });
            if (duplicateAt != std::string_view::npos) {
                d->root = nullptr;
                d->ok = false;
                d->error = ErrorText(d->fileName, KeyPathText(duplicatePath),
                                     "duplicate key '" + duplicatePath.back() + "' (a key is given once per object)",
                                     LineAt(d->text, duplicateAt));
            }
        }
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts the characters read, the offending one included.
        const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, d->text.size());
        std::size_t lineStart = 0;
        if (at > 0)
            if (const std::size_t newline = d->text.rfind('\n', at - 1); newline != std::string::npos)
                lineStart = newline + 1;
        const std::size_t column = at - lineStart + 1;
        d->error = "file " + d->fileName + ": line " + std::to_string(LineAt(d->text, at)) + ", column " +
                   std::to_string(column) + ": " + Reason(e.what());
    } catch (const nlohmann::json::exception& e) {
        // Not a syntax error but just as broken: a number too large for a double ("1e400") is
        // reported as a range error.
        d->root = nullptr;
        d->error = "file " + d->fileName + ": " + Reason(e.what());
    }
    return JsonDocument(std::move(d));
}

bool JsonDocument::Ok() const { return data->ok; }
bool JsonDocument::Missing() const { return data->missing; }
const std::string& JsonDocument::Error() const { return data->error; }
const std::string& JsonDocument::FileName() const { return data->fileName; }
const std::string& JsonDocument::Text() const { return data->text; }
const nlohmann::json& JsonDocument::Root() const { return data->root; }

int JsonDocument::LineOf(const std::vector<std::string>& path) const {
    if (!data->ok) return 0;
    const std::size_t offset = PositionScanner(data->text).Find(path);
    return offset == std::string_view::npos ? 0 : LineAt(data->text, offset);
}

std::vector<std::string> JsonDocument::KeysInOrder(const std::vector<std::string>& path) const {
    if (!data->ok) return {};
    const Data& d = *data;
    std::call_once(d.keyOrderOnce, [&d] {
        PositionScanner(d.text).Members(
            [&d](const std::vector<std::string>& object, const std::string& key, std::size_t) {
                d.keyOrder[Joined(object)].push_back(key);
                return true;
            });
    });
    const auto it = d.keyOrder.find(Joined(path));
    return it == d.keyOrder.end() ? std::vector<std::string>{} : it->second;
}

const char* JsonDocument::KindName(const nlohmann::json& value) {
    using Json = nlohmann::json;
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::string JsonDocument::ErrorText(const std::string& fileName, const std::string& keyPath, const std::string& message,
                                    int line) {
    std::string text = "file " + fileName + ": " +
                       (keyPath.empty() ? std::string("the top level") : "key '" + keyPath + "'") + ": " + message;
    if (line > 0) text += " (line " + std::to_string(line) + ")";
    return text;
}

}  // namespace Engine
