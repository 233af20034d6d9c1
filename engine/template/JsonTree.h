#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A parsed JSON document that remembers the line of every value and key, so a template error can
// say where it is. Members keep the order of the file.
struct JsonNode {
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
    struct Member;

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<JsonNode> items;
    std::vector<Member> members;
    int line = 0;

    const JsonNode* Get(std::string_view key) const;
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    double AsNumber() const { return kind == Kind::Integer ? static_cast<double>(integer) : number; }
    const char* KindName() const;
};

struct JsonNode::Member {
    std::string key;
    int keyLine = 0;
    JsonNode value;
};

class JsonTree {
public:
    // Parses `text`. On failure returns false with `error` = "<line>: <what is wrong>" style text
    // and `errorLine` set. Duplicate keys are an error.
    static bool Parse(std::string_view text, JsonNode& out, std::string& error, int& errorLine);
};

}  // namespace Engine
