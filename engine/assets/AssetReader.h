#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/JsonDocument.h"
#include "engine/base/Math.h"

namespace Engine {

// Reads the fields of a data asset and remembers what was wrong, naming file, key and line:
//
//     AssetReader r(ResourceStore::LoadJson("CustomerDataSO/3"));
//     asset.id = r.Int("id");
//     asset.borderNail = r.String("borderNail");
//     for (const AssetReader& info : r.Array("info")) stroke.angle = info.Float("angle");
//     if (!r.Ok()) Log::Error(r.Error());
//     -> "file CustomerDataSO/3.json: key 'bodyId': expected an integer, found a string (line 4)"
//
// A read that fails returns the fallback (or a zero value) and records the error; reading goes
// on, so one pass reports the first fault and counts the rest. Readers made by Object and Array
// share the error record of the reader they came from. A required key that is absent is an
// error; the overloads with a fallback make a key optional (a key of the wrong type is still an
// error). Numbers must fit a float. Vectors are [x, y(, z)] or {"x", "y"(, "z")}; colours
// [r, g, b(, a)] or {"r", "g", "b"(, "a")} with channels in 0..1 (a channel outside is an error at
// that channel, e.g. 'tint[1]'), or "#RRGGBB(AA)". A picture is its resource path, or null for none.
class AssetReader {
public:
    // Reads the document's root; a failed document is the reader's first error.
    explicit AssetReader(JsonDocument document);

    bool Ok() const;
    // The first error, or empty.
    const std::string& Error() const;
    int ErrorCount() const;
    const std::string& FileName() const;

    bool Has(std::string_view key) const;
    int Int(std::string_view key) const;
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, const std::string& fallback) const;
    Engine::Vec2 Vector2(std::string_view key) const;
    Engine::Vec3 Vector3(std::string_view key) const;
    Engine::Color Rgba(std::string_view key) const;
    Engine::Color Rgba(std::string_view key, Engine::Color fallback) const;
    // A required picture field: its resource path, or empty when the field is null (no picture).
    std::string Picture(std::string_view key) const;

    // A member object; an absent or non-object member is an error and gives a reader of nothing.
    AssetReader Object(std::string_view key) const;
    // The elements of a member array, one reader each; absent with a fallback of "empty" when
    // `required` is false.
    std::vector<AssetReader> Array(std::string_view key, bool required = true) const;
    std::vector<int> IntArray(std::string_view key, bool required = true) const;
    std::vector<float> FloatArray(std::string_view key, bool required = true) const;
    std::vector<std::string> StringArray(std::string_view key, bool required = true) const;

    // The value this reader stands on, for elements of arrays of scalars or vectors.
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    Engine::Vec2 AsVector2() const;
    Engine::Vec3 AsVector3() const;
    Engine::Color AsRgba() const;
    std::string AsPicture() const;

    // Records an error of the caller's own about `key` ("expected 1..12"), with file and line.
    void Fail(std::string_view key, const std::string& message) const;

private:
    struct State;
    struct Node;
    template <typename T>
    using Converter = std::optional<T> (*)(const nlohmann::json&, std::string&);

    AssetReader(std::shared_ptr<State> state, std::shared_ptr<const Node> node);
    // The reader of member `key` (standing on nothing when absent); an error if this is no object.
    AssetReader Child(std::string_view key) const;
    std::vector<AssetReader> Elements(std::string_view key, bool required) const;
    template <typename T>
    T Read(std::string_view key, const std::optional<T>& fallback, Converter<T> convert) const;
    template <typename T>
    T ReadSelf(Converter<T> convert) const;
    Engine::Color ReadColor(std::string_view key, const std::optional<Engine::Color>& fallback) const;
    // False, with the error recorded at the channel, when a numeric colour has one outside 0..1.
    bool ChannelsInRange(const Node& colour) const;
    void Record(const Node& where, const std::string& message) const;

    std::shared_ptr<State> state;
    std::shared_ptr<const Node> node;
};

}  // namespace Engine
