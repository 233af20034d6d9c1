/*
 * Reads typed values out of a parsed JSON document and collects faults instead of throwing them at
 * the caller. Each reader pairs the shared State with a Node, its place in the document; Child,
 * Object and Elements make readers for deeper places. Keyed reads go through Read, and reads of
 * the reader's own value through ReadSelf; both hand the JSON to a converter that returns a value
 * or a reason. A failed read records the reason and still returns a usable default, so callers can
 * read everything and check Ok at the end.
 */
#include "engine/assets/AssetReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/assets/JsonNumber.h"

namespace Engine {

using Json = nlohmann::json;

// Shared by every reader derived from one document. It keeps the document alive, and the Nodes
// point into it, so the document must not be replaced or altered once a reader stands on it. Only
// the text of the first error is kept; later ones just raise the count.
struct AssetReader::State {
    JsonDocument document;
    std::string firstError;
    int errors = 0;
};

namespace {
// The flag affects only how the step is printed: "[2]" for an index, ".name" for a member.
struct PathStep {
    std::string name;
    bool index = false;  // an array index rather than a member name
};
using Path = std::vector<PathStep>;
}  // namespace

// Where a reader stands: a value of the shared document (null once something above it failed,
// so one fault is reported once) and the path that leads to it.
struct AssetReader::Node {
    // Not owned; valid as long as the State that holds the document, which the reader keeps beside
    // its Node.
    const Json* value = nullptr;
    Path path;

    // Extends a copy, so the parent's path stays as it is. The new step is a member name; Elements
    // adds index steps itself.
    Path With(std::string_view key) const {
        Path longer = path;
        longer.push_back({std::string(key), false});
        return longer;
    }
};

namespace {

std::string Found(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::number_float: return "a fractional number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a number";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

std::string Expected(const char* what, const Json& v) {
    return std::string("expected ") + what + ", found " + Found(v);
}

// Goes by the JSON type, not the value: 3 is accepted, while 3.0 is a fractional number and is
// refused.
std::optional<int> ToInt(const Json& v, std::string& why) {
    if (v.is_number_integer()) return JsonNumber::Int(v, why);
    why = Expected("an integer", v);
    return std::nullopt;
}

// A number as a float, or nothing when a float cannot hold it: the conversion would be undefined,
// and a 1e39 in content is a typo, not a value anyone meant.
std::optional<float> FitFloat(const Json& v) {
    std::string ignored;
    return JsonNumber::Float(v, ignored);
}

std::string TooBig(const Json& v) { return "the number " + v.dump() + " is out of range for a float"; }

// Takes whole and fractional numbers alike, so content may write 3 for 3.0.
std::optional<float> ToFloat(const Json& v, std::string& why) {
    if (v.is_number()) return JsonNumber::Float(v, why);
    why = Expected("a number", v);
    return std::nullopt;
}

std::optional<bool> ToBool(const Json& v, std::string& why) {
    if (v.is_boolean()) return v.get<bool>();
    why = Expected("true or false", v);
    return std::nullopt;
}

std::optional<std::string> ToString(const Json& v, std::string& why) {
    if (v.is_string()) return v.get<std::string>();
    why = Expected("a string", v);
    return std::nullopt;
}

// Numbers of an array [a, b, ...] of `min`..`max` entries, or of an object's named members
// (`names`, of which the first `min` are required).
std::optional<std::vector<float>> ToNumbers(const Json& v, std::size_t min, const std::vector<const char*>& names,
                                            const char* what, std::string& why) {
    std::vector<float> out;
    const Json* tooBig = nullptr;
    // A number too big for a float is remembered for the message and stored as 0. Returning false
    // ends the reading of the entries.
    auto take = [&](const Json& e) {
        if (!e.is_number()) return false;
        const auto f = FitFloat(e);
        if (!f) tooBig = &e;
        out.push_back(f.value_or(0.0f));
        return f.has_value();
    };
    if (v.is_array() && v.size() >= min && v.size() <= names.size()) {
        for (const Json& e : v)
            if (!take(e)) break;
        if (out.size() == v.size() && !tooBig) return out;
    } else if (v.is_object()) {
        // Members are looked up in the order of `names`. The first absent optional one ends the
        // list, so {"x": 1, "y": 2} read as a Vec3 gives two numbers. An absent required member or
        // a bad value clears the list, which then fails the size test below because every caller
        // asks for at least 2. Members with other names are ignored.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto it = v.find(names[i]);
            if (it == v.end() && i >= min) break;
            if (it == v.end() || !take(*it)) {
                out.clear();
                break;
            }
        }
        if (out.size() >= min) return out;
    }
    why = tooBig ? TooBig(*tooBig) : Expected(what, v);
    return std::nullopt;
}

std::optional<Vec2> ToVec2(const Json& v, std::string& why) {
    const auto n = ToNumbers(v, 2, {"x", "y"}, "a vector [x, y]", why);
    if (!n) return std::nullopt;
    return Vec2{(*n)[0], (*n)[1]};
}

// The third number may be left out: [1, 2] becomes (1, 2, 0).
std::optional<Vec3> ToVec3(const Json& v, std::string& why) {
    const auto n = ToNumbers(v, 2, {"x", "y", "z"}, "a vector [x, y, z]", why);
    if (!n) return std::nullopt;
    return Vec3{(*n)[0], (*n)[1], n->size() > 2 ? (*n)[2] : 0.0f};
}

// Accepts a hex string or three to four numbers, alpha being opaque when absent. It does not check
// that the numbers lie in 0..1; ChannelsInRange does that once the conversion has succeeded.
std::optional<Color> ToColor(const Json& v, std::string& why) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) {
            why = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"";
            return std::nullopt;
        }
        // The check above leaves only hex digits here, so stoi has a number to parse at each
        // offset. "#FF8000" gives 255, 128 and 0.
        auto channel = [&](std::size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16); };
        return Color::FromBytes(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 255);
    }
    const auto n = ToNumbers(v, 3, {"r", "g", "b", "a"}, "a colour [r, g, b, a]", why);
    if (!n) return std::nullopt;
    return Color{(*n)[0], (*n)[1], (*n)[2], n->size() > 3 ? (*n)[3] : 1.0f};
}

// Null is a value here and becomes an empty string, unlike in the other converters, which refuse
// it.
std::optional<std::string> ToPicture(const Json& v, std::string& why) {
    if (v.is_null()) return std::string();
    if (v.is_string()) return v.get<std::string>();
    why = Expected("a picture path (string or null)", v);
    return std::nullopt;
}

// Gives the form used in messages, such as "cards[2].name". A dot is put before a member only if
// some text precedes it.
std::string KeyText(const Path& path) {
    std::string text;
    for (const auto& step : path) {
        if (step.index)
            text += "[" + step.name + "]";
        else
            text += (text.empty() ? "" : ".") + step.name;
    }
    return text;
}

std::vector<std::string> Tokens(const Path& path) {
    std::vector<std::string> tokens;
    for (const auto& step : path) tokens.push_back(step.name);
    return tokens;
}

}  // namespace

// The node starts with a null value. If the document failed to parse it stays so, and later reads
// return defaults without adding to the one parse error. The root's address is taken only after
// the document has moved into the State, where it will stay.
AssetReader::AssetReader(JsonDocument document) : state(std::make_shared<State>()), node(std::make_shared<Node>()) {
    state->document = std::move(document);
    if (state->document.Ok()) {
        auto root = std::make_shared<Node>();
        root->value = &state->document.Root();
        node = std::move(root);
    } else {
        state->firstError = state->document.Error();
        state->errors = 1;
    }
}

// Derived readers share the State, so a fault found by any of them shows in Ok and Error of all.
AssetReader::AssetReader(std::shared_ptr<State> s, std::shared_ptr<const Node> n)
    : state(std::move(s)), node(std::move(n)) {}

bool AssetReader::Ok() const { return state->errors == 0; }
const std::string& AssetReader::Error() const { return state->firstError; }
int AssetReader::ErrorCount() const { return state->errors; }
const std::string& AssetReader::FileName() const { return state->document.FileName(); }

// Records one error about where a reader stands, with the line of that value, or of the
// nearest enclosing value the text has (a missing key is reported at its object).
void AssetReader::Record(const Node& where, const std::string& message) const {
    const JsonDocument& document = state->document;
    int line = 0;
    Path at = where.path;
    // A line of 0 means that none is known. For a missing "cards[2].name" the search tries that
    // path, then "cards[2]", then "cards"; the root is tried last, below the loop. The message
    // still carries the full path.
    while (line == 0 && !at.empty()) {
        line = document.LineOf(Tokens(at));
        if (line == 0) at.pop_back();
    }
    if (line == 0) line = document.LineOf({});
    // Each error is counted, but only the first, when the old count is 0, goes on to set the text.
    if (state->errors++ > 0) return;
    state->firstError = JsonDocument::ErrorText(document.FileName(), KeyText(where.path), message, line);
}

// Lets a caller report a fault of its own about a key. The key need not exist, since only its path
// is used.
void AssetReader::Fail(std::string_view key, const std::string& message) const {
    Node where;
    where.path = node->With(key);
    Record(where, message);
}

// True for a key whose value is null as well, although Read with a fallback treats such a key as
// absent.
bool AssetReader::Has(std::string_view key) const {
    return node->value && node->value->is_object() && node->value->contains(key);
}

// Leaves an absent key to the caller: the child gets its path but a null value, and nothing is
// recorded. A parent that is not an object is recorded here, against the parent and not the key.
AssetReader AssetReader::Child(std::string_view key) const {
    auto child = std::make_shared<Node>();
    child->path = node->With(key);
    if (!node->value) return AssetReader(state, child);
    if (!node->value->is_object()) {
        Record(*node, Expected("an object", *node->value));
        return AssetReader(state, child);
    }
    const auto it = node->value->find(key);
    if (it != node->value->end()) child->value = &*it;
    return AssetReader(state, child);
}

// The shared shape of every keyed read: a reader standing on nothing yields the fallback quietly
// (its fault is already recorded); an absent or null key yields the fallback, or an error when
// there is none; a value of the wrong kind is an error.
template <typename T>
T AssetReader::Read(std::string_view key, const std::optional<T>& fallback, Converter<T> convert) const {
    // Comes before the test of the parent because Child records a parent that is not an object;
    // the return below can then be silent.
    const AssetReader child = Child(key);
    if (!node->value || !node->value->is_object()) return fallback.value_or(T{});
    const Json* value = child.node->value;
    // Null counts as absent only when there is a fallback. Without one it goes to the converter,
    // which is how Picture accepts null while Int reports "expected an integer, found null".
    if (!value || (value->is_null() && fallback)) {
        if (!fallback) Record(*child.node, "missing");
        return fallback.value_or(T{});
    }
    std::string why;
    if (std::optional<T> result = convert(*value, why)) return *result;
    Record(*child.node, why);
    return fallback.value_or(T{});
}

// Reads the value the reader itself stands on, as for array elements. There is no fallback, so a
// failure gives T{}.
template <typename T>
T AssetReader::ReadSelf(Converter<T> convert) const {
    if (!node->value) return T{};
    std::string why;
    if (std::optional<T> result = convert(*node->value, why)) return *result;
    Record(*node, why);
    return T{};
}

// In these pairs the form without a fallback makes the key required; the other accepts an absent
// or null key but still records a value of the wrong kind.
int AssetReader::Int(std::string_view key) const { return Read<int>(key, std::nullopt, ToInt); }
int AssetReader::Int(std::string_view key, int fallback) const { return Read<int>(key, fallback, ToInt); }
float AssetReader::Float(std::string_view key) const { return Read<float>(key, std::nullopt, ToFloat); }
float AssetReader::Float(std::string_view key, float fallback) const { return Read<float>(key, fallback, ToFloat); }
bool AssetReader::Bool(std::string_view key) const { return Read<bool>(key, std::nullopt, ToBool); }
bool AssetReader::Bool(std::string_view key, bool fallback) const { return Read<bool>(key, fallback, ToBool); }
std::string AssetReader::String(std::string_view key) const { return Read<std::string>(key, std::nullopt, ToString); }
std::string AssetReader::String(std::string_view key, const std::string& fallback) const {
    return Read<std::string>(key, fallback, ToString);
}
Vec2 AssetReader::Vector2(std::string_view key) const { return Read<Vec2>(key, std::nullopt, ToVec2); }
Vec3 AssetReader::Vector3(std::string_view key) const { return Read<Vec3>(key, std::nullopt, ToVec3); }
Color AssetReader::Rgba(std::string_view key) const { return ReadColor(key, std::nullopt); }
Color AssetReader::Rgba(std::string_view key, Color fallback) const { return ReadColor(key, fallback); }
std::string AssetReader::Picture(std::string_view key) const { return Read<std::string>(key, std::nullopt, ToPicture); }

Color AssetReader::ReadColor(std::string_view key, const std::optional<Color>& fallback) const {
    // Read returns a fallback or a default on failure, which looks like any other colour;
    // comparing the error count is how a failure is told apart, so that the range check does not
    // report a second fault.
    const int before = state->errors;
    const Color colour = Read<Color>(key, fallback, ToColor);
    if (state->errors != before || !node->value) return colour;
    const AssetReader child = Child(key);
    // A null value that was replaced by the fallback also reaches this check and passes, as it has
    // no channels.
    if (child.node->value && !ChannelsInRange(*child.node)) return fallback.value_or(Color{});
    return colour;
}

// Channels are fractions of one; a 255 or a 2 is the usual slip, so the error points at it.
bool AssetReader::ChannelsInRange(const Node& colour) const {
    static const char* const NAMES[] = {"r", "g", "b", "a"};
    const Json& v = *colour.value;
    for (std::size_t i = 0; i < 4; ++i) {
        const Json* channel = nullptr;
        if (v.is_array() && i < v.size()) channel = &v[i];
        if (v.is_object() && v.contains(NAMES[i])) channel = &v[NAMES[i]];
        // Hex strings have no separate channels, so they skip every round and pass.
        if (!channel) continue;
        // ToColor has already accepted this value, so a channel that is present is a number.
        const double value = channel->get<double>();
        if (value >= 0.0 && value <= 1.0) continue;
        // The path is extended by the channel, so the error names "tint[1]" or "tint.g" and not
        // just "tint". The check stops at the first bad channel.
        Node where;
        where.path = colour.path;
        where.path.push_back({v.is_array() ? std::to_string(i) : std::string(NAMES[i]), v.is_array()});
        Record(where, "colour channel " + channel->dump() + " is outside 0..1");
        return false;
    }
    return true;
}

int AssetReader::AsInt() const { return ReadSelf<int>(ToInt); }
float AssetReader::AsFloat() const { return ReadSelf<float>(ToFloat); }
std::string AssetReader::AsString() const { return ReadSelf<std::string>(ToString); }
Vec2 AssetReader::AsVector2() const { return ReadSelf<Vec2>(ToVec2); }
Vec3 AssetReader::AsVector3() const { return ReadSelf<Vec3>(ToVec3); }
// Works like ReadColor, but on the reader's own value, and gives a default Color when a channel is
// out of range.
Color AssetReader::AsRgba() const {
    const int before = state->errors;
    const Color colour = ReadSelf<Color>(ToColor);
    if (state->errors != before || !node->value || ChannelsInRange(*node)) return colour;
    return Color{};
}
std::string AssetReader::AsPicture() const { return ReadSelf<std::string>(ToPicture); }

AssetReader AssetReader::Object(std::string_view key) const {
    AssetReader child = Child(key);
    if (!node->value || !node->value->is_object()) return child;
    if (!child.node->value || !child.node->value->is_object()) {
        Record(*child.node, child.node->value ? Expected("an object", *child.node->value) : "missing");
        // A value of the wrong kind is swapped for a null one with the same path. If it were kept,
        // every read through the returned reader would record the same fault again.
        auto nothing = std::make_shared<Node>(*child.node);
        nothing->value = nullptr;
        return AssetReader(state, nothing);
    }
    return child;
}

std::vector<AssetReader> AssetReader::Elements(std::string_view key, bool required) const {
    std::vector<AssetReader> elements;
    const AssetReader child = Child(key);
    if (!node->value || !node->value->is_object()) return elements;
    const Json* array = child.node->value;
    // An optional array may be absent or null and yields no elements. A required one that is null
    // passes on to the type test and is reported as "expected an array, found null".
    if (!array || (array->is_null() && !required)) {
        if (required) Record(*child.node, "missing");
        return elements;
    }
    if (!array->is_array()) {
        Record(*child.node, Expected("an array", *array));
        return elements;
    }
    elements.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        auto element = std::make_shared<Node>();
        element->path = child.node->path;
        element->path.push_back({std::to_string(i), true});
        // Points into the shared document, so no element is copied.
        element->value = &(*array)[i];
        elements.push_back(AssetReader(state, element));
    }
    return elements;
}

std::vector<AssetReader> AssetReader::Array(std::string_view key, bool required) const {
    return Elements(key, required);
}

// A bad element is recorded and contributes 0, so positions are kept: [1, "x", 3] gives 1, 0, 3
// with Ok false. The float and string arrays work the same way with their own defaults.
std::vector<int> AssetReader::IntArray(std::string_view key, bool required) const {
    std::vector<int> out;
    for (const AssetReader& e : Elements(key, required)) out.push_back(e.AsInt());
    return out;
}

std::vector<float> AssetReader::FloatArray(std::string_view key, bool required) const {
    std::vector<float> out;
    for (const AssetReader& e : Elements(key, required)) out.push_back(e.AsFloat());
    return out;
}

std::vector<std::string> AssetReader::StringArray(std::string_view key, bool required) const {
    std::vector<std::string> out;
    for (const AssetReader& e : Elements(key, required)) out.push_back(e.AsString());
    return out;
}

}  // namespace Engine
