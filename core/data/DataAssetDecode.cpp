#include "core/data/DataAssetDecode.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace GamePlay {
namespace {

using nlohmann::json;

// Reads the fields of one asset and, on the first field that does not fit, writes one error that
// names the file and the full key path, so a content author can go straight to the typo.
class Reader {
public:
    Reader(const std::string& fileName, std::string& error) : fileName_(fileName), error_(error) {}

    static std::string Join(const std::string& prefix, const char* key) {
        return prefix.empty() ? std::string(key) : prefix + "." + key;
    }
    static std::string Index(const std::string& prefix, std::size_t i) {
        return prefix + "[" + std::to_string(i) + "]";
    }

    bool Fail(const std::string& path, const std::string& what) {
        error_ = path.empty() ? fileName_ + ": " + what : fileName_ + ": key '" + path + "': " + what;
        return false;
    }
    bool WrongType(const std::string& path, const char* expected, const json& value) {
        return Fail(path, std::string("expected ") + expected + ", found " + value.type_name());
    }

    bool Object(const json& value, const std::string& path) {
        return value.is_object() || WrongType(path, "an object", value);
    }

    // The member `key` of `object`; a missing member is an error unless `optional`.
    const json* Member(const json& object, const std::string& prefix, const char* key, bool optional = false) {
        auto it = object.find(key);
        if (it != object.end()) return &*it;
        if (!optional) {
            error_ = fileName_ + ": missing key '" + Join(prefix, key) + "'";
        }
        return nullptr;
    }

    bool Read(const json& v, const std::string& path, std::int32_t& out) {
        if (!v.is_number_integer()) return WrongType(path, "an integer", v);
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return Fail(path, "integer out of range");
            out = static_cast<std::int32_t>(u);
            return true;
        }
        auto s = v.get<std::int64_t>();
        if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
            return Fail(path, "integer out of range");
        out = static_cast<std::int32_t>(s);
        return true;
    }
    bool Read(const json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) return WrongType(path, "true or false", v);
        out = v.get<bool>();
        return true;
    }
    bool Read(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) return WrongType(path, "a number", v);
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            return Fail(path, "number out of range");
        out = static_cast<float>(d);
        return true;
    }
    bool Read(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) return WrongType(path, "a string", v);
        out = v.get<std::string>();
        return true;
    }
    // A picture: a resource path, or null for none.
    bool ReadImage(const json& v, const std::string& path, ImagePath& out) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        if (!v.is_string()) return WrongType(path, "a picture path (string or null)", v);
        out = v.get<std::string>();
        return true;
    }
    bool Read(const json& v, const std::string& path, Engine::Vec2& out) {
        float c[3] = {0, 0, 0};
        if (!Numbers(v, path, 2, 2, "[x, y]", c)) return false;
        out = {c[0], c[1]};
        return true;
    }
    bool Read(const json& v, const std::string& path, Engine::Vec3& out) {
        float c[3] = {0, 0, 0};
        if (!Numbers(v, path, 2, 3, "[x, y, z]", c)) return false;
        out = {c[0], c[1], c[2]};
        return true;
    }
    bool Read(const json& v, const std::string& path, Engine::Color& out) {
        float c[4] = {0, 0, 0, 1};
        if (!Numbers(v, path, 3, 4, "[r, g, b, a]", c)) return false;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (c[i] < 0.0f || c[i] > 1.0f) return Fail(Index(path, i), "colour channel outside 0..1");
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }

    template <class T>
    bool Field(const json& object, const std::string& prefix, const char* key, T& out) {
        const json* v = Member(object, prefix, key);
        return v && Read(*v, Join(prefix, key), out);
    }
    // A field the game never reads: absent is fine, present must still have the right type.
    template <class T>
    bool OptionalField(const json& object, const std::string& prefix, const char* key, T& out) {
        const json* v = Member(object, prefix, key, true);
        return !v || Read(*v, Join(prefix, key), out);
    }
    bool Image(const json& object, const std::string& prefix, const char* key, ImagePath& out) {
        const json* v = Member(object, prefix, key);
        return v && ReadImage(*v, Join(prefix, key), out);
    }

    // An array field whose elements `readElement(element, path, out)` decodes one by one.
    template <class T, class F>
    bool List(const json& object, const std::string& prefix, const char* key, std::vector<T>& out, F readElement) {
        const json* v = Member(object, prefix, key);
        if (!v) return false;
        std::string path = Join(prefix, key);
        if (!v->is_array()) return WrongType(path, "an array", *v);
        out.clear();
        out.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            T element{};
            if (!readElement((*v)[i], Index(path, i), element)) return false;
            out.push_back(std::move(element));
        }
        return true;
    }

private:
    bool Numbers(const json& v, const std::string& path, std::size_t minCount, std::size_t maxCount,
                 const char* shape, float* out) {
        if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
            return Fail(path, std::string("expected ") + shape + ", found " +
                                  (v.is_array() ? "an array of " + std::to_string(v.size()) : std::string(v.type_name())));
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!Read(v[i], Index(path, i), out[i])) return false;
        return true;
    }

    const std::string& fileName_;
    std::string& error_;
};

bool ReadFormPart(Reader& r, const json& v, const std::string& path, FormPartData& out) {
    return r.Object(v, path) && r.Field(v, path, "id", out.id) && r.Image(v, path, "borderForm", out.borderForm) &&
           r.Image(v, path, "surfaceForm", out.surfaceForm);
}

bool ReadShapePart(Reader& r, const json& v, const std::string& path, ShapePartData& out) {
    return r.Object(v, path) && r.Field(v, path, "id", out.id) &&
           r.OptionalField(v, path, "isSingleColor", out.isSingleColor) &&
           r.Field(v, path, "isGlowColor", out.isGlowColor) && r.Image(v, path, "cutImage", out.cutImage) &&
           r.Image(v, path, "uncutImage", out.uncutImage) &&
           r.List(v, path, "fileImages", out.fileImages, [&](const json& e, const std::string& p, ImagePath& image) {
               return r.ReadImage(e, p, image);
           });
}

bool ReadFileInfo(Reader& r, const json& v, const std::string& path, NailFileInfo& out) {
    return r.Object(v, path) && r.Field(v, path, "angle", out.angle) && r.Field(v, path, "beginPos", out.beginPos) &&
           r.Field(v, path, "endPos", out.endPos);
}

bool ReadRim(Reader& r, const json& v, const std::string& path, FullMarbleRim& out) {
    return r.Object(v, path) && r.Image(v, path, "highLayer", out.highLayer) &&
           r.Image(v, path, "lowLayer", out.lowLayer) && r.Image(v, path, "border", out.border) &&
           r.Image(v, path, "nailLayer", out.nailLayer) && r.Field(v, path, "rimsPos", out.rimsPos);
}

// A nested object field such as formData: { "formParts": [...] }.
const json* Section(Reader& r, const json& object, const char* key) {
    const json* v = r.Member(object, "", key);
    if (v && !r.Object(*v, key)) return nullptr;
    return v;
}

}  // namespace

bool FromJson(const json& j, const std::string& fileName, CustomerDataSO& out, std::string& error) {
    Reader r(fileName, error);
    return r.Object(j, "") && r.Field(j, "", "id", out.id) && r.Field(j, "", "isVip", out.isVip) &&
           r.Field(j, "", "skinName", out.skinName) && r.Field(j, "", "bodyId", out.bodyId);
}

bool FromJson(const json& j, const std::string& fileName, NailDataSO& out, std::string& error) {
    Reader r(fileName, error);
    if (!(r.Object(j, "") && r.Field(j, "", "id", out.id) && r.Image(j, "", "borderNail", out.borderNail) &&
          r.Image(j, "", "highlight", out.highlight) && r.Field(j, "", "dayUnlock", out.dayUnlock)))
        return false;
    const json* form = Section(r, j, "formData");
    if (!form || !r.List(*form, "formData", "formParts", out.formData.formParts,
                         [&](const json& e, const std::string& p, FormPartData& part) { return ReadFormPart(r, e, p, part); }))
        return false;
    const json* shape = Section(r, j, "shapeData");
    return shape && r.List(*shape, "shapeData", "shapeParts", out.shapeData.shapeParts,
                           [&](const json& e, const std::string& p, ShapePartData& part) {
                               return ReadShapePart(r, e, p, part);
                           });
}

bool FromJson(const json& j, const std::string& fileName, ColorDataSO& out, std::string& error) {
    Reader r(fileName, error);
    return r.Object(j, "") && r.Field(j, "", "id", out.id) && r.Field(j, "", "color", out.color) &&
           r.OptionalField(j, "", "isSingleColor", out.isSingleColor) &&
           r.Field(j, "", "isGlowColor", out.isGlowColor) && r.Field(j, "", "dayUnlock", out.dayUnlock);
}

bool FromJson(const json& j, const std::string& fileName, NailFileDataSO& out, std::string& error) {
    Reader r(fileName, error);
    return r.Object(j, "") && r.List(j, "", "info", out.info, [&](const json& e, const std::string& p, NailFileInfo& info) {
               return ReadFileInfo(r, e, p, info);
           });
}

bool FromJson(const json& j, const std::string& fileName, NailPolishDataSO& out, std::string& error) {
    Reader r(fileName, error);
    return r.Object(j, "") && r.Field(j, "", "endFormPos", out.endFormPos);
}

bool FromJson(const json& j, const std::string& fileName, MarbleDataSO& out, std::string& error) {
    Reader r(fileName, error);
    return r.Object(j, "") && r.Image(j, "", "icon", out.icon) &&
           r.List(j, "", "rims", out.rims, [&](const json& e, const std::string& p, FullMarbleRim& rim) {
               return ReadRim(r, e, p, rim);
           });
}

}  // namespace GamePlay
