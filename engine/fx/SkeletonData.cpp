/*
 * Turns a figure's JSON into a SkeletonData whose references to bones and slots are resolved from
 * names to list indices. Parse and Load obtain a JsonDocument and pass it to ReadDocument, which
 * runs SkeletonReader over it. A failed check throws a ReadError carrying the key path;
 * ReadDocument logs it and returns null, so a caller gets a fully checked figure or nothing. Load
 * adds a cache by path behind a mutex, while Parse builds a new figure on each call.
 */
#include "engine/fx/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonNumber.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"

namespace Engine {

using nlohmann::json;

float SkeletonCurve::Apply(float t) const {
    switch (kind) {
        case Kind::Linear: return t;
        // A stepped key holds its own value for the whole interval: progress 0.99 still gives 0,
        // and only 1 switches to the next key.
        case Kind::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    // Solve x(s) = t for the curve parameter by bisection (x is monotonic for control x in 0..1),
    // then return y(s).
    auto bez = [](float s, float p1, float p2) {
        const float u = 1 - s;
        // The curve's end points are fixed at 0 and 1, so the first Bernstein term vanishes and
        // the last one is just s cubed.
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    // Each of the 24 rounds halves the interval, which is about as fine as a float can resolve
    // here. With controls [0, 1, 1, 1] and t = 0.5, x(s) reaches 0.5 at s = 0.5, and y there is
    // 0.375 + 0.375 + 0.125, so the result is about 0.875. The y controls are not limited to 0..1,
    // so the eased value may overshoot that range.
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 24; ++i) {
        s = 0.5f * (lo + hi);
        (bez(s, cx1, cx2) < t ? lo : hi) = s;
    }
    return bez(s, cy1, cy2);
}

// Gives null both when the skin has nothing for the slot and when the slot lacks that attachment
// name. The pointer refers into the skin's own map and is valid only as long as the skin is.
const AttachmentData* SkinData::Find(int slot, const std::string& attachment) const {
    const auto s = attachments.find(slot);
    if (s == attachments.end()) return nullptr;
    const auto a = s->second.find(attachment);
    return a == s->second.end() ? nullptr : &a->second;
}

namespace {

// A failure while reading: the key path where it happened and what is wrong.
struct ReadError : std::runtime_error {
    // Kept as separate parts because JoinPath formats them for the message and the document's line
    // lookup takes the same list.
    std::vector<std::string> path;
    ReadError(std::vector<std::string> p, const std::string& what) : std::runtime_error(what), path(std::move(p)) {}
};

// Parts made only of digits become indices and the others are joined with dots, so {"bones", "2",
// "parent"} reads "bones[2].parent". The dot is left out before the first part.
std::string JoinPath(const std::vector<std::string>& path) {
    std::string out;
    for (const std::string& part : path) {
        const bool index =
            !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (index)
            out += "[" + part + "]";
        else
            out += (out.empty() ? "" : ".") + part;
    }
    return out;
}

}  // namespace

// Fills the private fields of SkeletonData directly, as its friend. A throw part-way leaves the
// target half filled, so the caller has to discard it, as ReadDocument does.
class SkeletonReader {
public:
    explicit SkeletonReader(SkeletonData& d) : data(d) {}

    // The order of the sections matters, because each one resolves names against lists filled
    // earlier: slots need bones, skins need slots, animations need both, and states need
    // animations. Apart from bones, a section may be absent and then leaves its list empty, but
    // one given as null fails the type check in Member.
    void Read(const json& root) {
        Expect(root.is_object(), {}, "the figure must be a JSON object");
        data.figureName = OptString(root, {}, "name").value_or("");
        data.ppu = Number(root, {}, "pixelsPerUnit", 100);
        Expect(data.ppu > 0, {"pixelsPerUnit"}, "must be positive");
        ReadBones(Member(root, {}, "bones", json::value_t::array));
        if (root.contains("slots")) ReadSlots(Member(root, {}, "slots", json::value_t::array));
        if (root.contains("skins")) ReadSkins(Member(root, {}, "skins", json::value_t::object));
        if (root.contains("animations")) ReadAnimations(Member(root, {}, "animations", json::value_t::object));
        if (root.contains("states")) ReadStates(Member(root, {}, "states", json::value_t::object));
        data.initialState = OptString(root, {}, "defaultState").value_or("");
        // Checked last because the states must be in place before the name can be looked up. A
        // null or absent default state is allowed.
        if (!data.initialState.empty())
            Expect(data.FindState(data.initialState) != nullptr, {"defaultState"},
                   "names no state: '" + data.initialState + "'");
    }

private:
    using Path = std::vector<std::string>;

    // Callers build the path and message even when the check passes, so those arguments must be
    // valid to evaluate on the success path too.
    static void Expect(bool ok, const Path& path, const std::string& what) {
        if (!ok) throw ReadError(path, what);
    }
    // Takes the path by value, so the caller's own path stays as it was and can be extended again
    // for the next key.
    static Path Join(Path path, const std::string& key) {
        path.push_back(key);
        return path;
    }
    // Returns a reference into the parsed document, usable only while that document lives. The
    // type must match exactly, except that number_float stands for any number, since the library
    // stores a literal such as 2 under an integer type.
    static const json& Member(const json& object, const Path& path, const std::string& key, json::value_t type) {
        Expect(object.contains(key), path, "missing key '" + key + "'");
        const json& value = object.at(key);
        const bool ok = type == json::value_t::number_float ? value.is_number() : value.type() == type;
        Expect(ok, Join(path, key), "has the wrong type");
        return value;
    }
    // An absent key and an explicit null both give the fallback; any other value that is not a
    // number is an error instead of being replaced silently.
    static float Number(const json& object, const Path& path, const std::string& key, float fallback) {
        if (!object.contains(key) || object.at(key).is_null()) return fallback;
        Expect(object.at(key).is_number(), Join(path, key), "must be a number");
        return Float(object.at(key), Join(path, key));
    }
    // A number already known to be one, as a float; one a float cannot hold is an error at `path`.
    static float Float(const json& value, const Path& path) {
        std::string why;
        const std::optional<float> v = JsonNumber::Float(value, why);
        Expect(v.has_value(), path, why);
        return *v;
    }
    // Null and absent are the same here, but an empty string is kept as a value. Callers that
    // don't need the difference collapse it with value_or.
    static std::optional<std::string> OptString(const json& object, const Path& path, const std::string& key) {
        if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
        Expect(object.at(key).is_string(), Join(path, key), "must be a string or null");
        return object.at(key).get<std::string>();
    }
    // Only an absent key means white. An explicit null is an error here, unlike in Number and
    // OptString, and the four components are taken as written, without a range check.
    static Color ReadColor(const json& object, const Path& path, const std::string& key) {
        if (!object.contains(key)) return Color::White();
        const json& c = object.at(key);
        Expect(c.is_array() && c.size() == 4 &&
                   std::all_of(c.begin(), c.end(), [](const json& v) { return v.is_number(); }),
               Join(path, key), "must be [r, g, b, a]");
        const Path at = Join(path, key);
        return {Float(c[0], Join(at, "0")), Float(c[1], Join(at, "1")), Float(c[2], Join(at, "2")),
                Float(c[3], Join(at, "3"))};
    }
    // The default-constructed curve is linear, so a key without a curve and one that says "linear"
    // give the same result.
    static SkeletonCurve ReadCurve(const json& key, const Path& path) {
        SkeletonCurve curve;
        if (!key.contains("curve")) return curve;
        const json& c = key.at("curve");
        if (c.is_string() && c == "linear") return curve;
        if (c.is_string() && c == "stepped") {
            curve.kind = SkeletonCurve::Kind::Stepped;
            return curve;
        }
        Expect(c.is_array() && c.size() == 4 &&
                   std::all_of(c.begin(), c.end(), [](const json& v) { return v.is_number(); }),
               Join(path, "curve"), "must be \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
        curve.kind = SkeletonCurve::Kind::Bezier;
        const Path at = Join(path, "curve");
        // Keeping both x controls in 0..1 makes x(s) monotonic, which the bisection in
        // SkeletonCurve::Apply depends on; a control of 1.4 is stored as 1. The y controls stay
        // free so that an ease can overshoot.
        curve.cx1 = std::clamp(Float(c[0], Join(at, "0")), 0.0f, 1.0f);
        curve.cy1 = Float(c[1], Join(at, "1"));
        curve.cx2 = std::clamp(Float(c[2], Join(at, "2")), 0.0f, 1.0f);
        curve.cy2 = Float(c[3], Join(at, "3"));
        return curve;
    }

    void ReadBones(const json& bones) {
        Expect(!bones.empty(), {"bones"}, "a figure needs at least one bone");
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Path path{"bones", std::to_string(i)};
            const json& b = bones[i];
            Expect(b.is_object(), path, "must be an object");
            BoneData bone;
            bone.name = Member(b, path, "name", json::value_t::string).get<std::string>();
            // The lookup sees only the bones read so far, which is enough to catch a repeated name
            // when its second use arrives.
            Expect(data.FindBone(bone.name) < 0, Join(path, "name"), "repeats bone '" + bone.name + "'");
            if (auto parent = OptString(b, path, "parent")) {
                // The current bone is not in the list yet, so a bone naming itself or a later one
                // as parent is rejected. Parent indices are therefore smaller than the child's own
                // index, and cycles cannot form.
                bone.parent = data.FindBone(*parent);
                Expect(bone.parent >= 0, Join(path, "parent"),
                       "unknown bone '" + *parent + "' (a parent must be listed before its children)");
            } else {
                // Together with the parent check this gives exactly one root, at index 0: a first
                // bone that names a parent fails too, because the list is still empty.
                Expect(i == 0, Join(path, "parent"), "only the first bone may be the root");
            }
            bone.x = Number(b, path, "x", 0);
            bone.y = Number(b, path, "y", 0);
            bone.rotation = Number(b, path, "rotation", 0);
            bone.scaleX = Number(b, path, "scaleX", 1);
            bone.scaleY = Number(b, path, "scaleY", 1);
            data.boneList.push_back(std::move(bone));
        }
    }

    // Slot indices become final only with the sort at the end. Skins and slot timelines store
    // those indices, so they must be read after this method has finished, and nothing may reorder
    // the list later.
    void ReadSlots(const json& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Path path{"slots", std::to_string(i)};
            const json& s = slots[i];
            Expect(s.is_object(), path, "must be an object");
            SlotData slot;
            slot.name = Member(s, path, "name", json::value_t::string).get<std::string>();
            Expect(data.FindSlot(slot.name) < 0, Join(path, "name"), "repeats slot '" + slot.name + "'");
            const std::string bone = Member(s, path, "bone", json::value_t::string).get<std::string>();
            slot.bone = data.FindBone(bone);
            Expect(slot.bone >= 0, Join(path, "bone"), "unknown bone '" + bone + "'");
            slot.attachment = OptString(s, path, "attachment");
            // Without an order a slot takes its position in the file, and a fraction is cut off.
            // For three slots where only the second gives an order, 5, the values are 0, 5 and 2,
            // so the second one is drawn last.
            slot.order = static_cast<int>(Number(s, path, "order", static_cast<float>(i)));
            slot.color = ReadColor(s, path, "color");
            data.slotList.push_back(std::move(slot));
        }
        // Draw order; equal orders keep the order of the file.
        std::stable_sort(data.slotList.begin(), data.slotList.end(),
                         [](const SlotData& a, const SlotData& b) { return a.order < b.order; });
    }

    // Only the picture's path is recorded; no image is loaded or looked up here, so a wrong path
    // does not make the figure fail to parse.
    AttachmentData ReadAttachment(const json& a, const Path& path) {
        Expect(a.is_object(), path, "must be an object");
        AttachmentData out;
        out.image = Member(a, path, "image", json::value_t::string).get<std::string>();
        out.x = Number(a, path, "x", 0);
        out.y = Number(a, path, "y", 0);
        out.rotation = Number(a, path, "rotation", 0);
        out.width = Number(a, path, "width", 0);
        out.height = Number(a, path, "height", 0);
        out.color = ReadColor(a, path, "color");
        return out;
    }

    void ReadSkins(const json& skins) {
        // The JSON library keeps object keys unique and sorted, so skins need no check for repeats
        // and are listed by name, not in the order of the file. The same holds for animations and
        // states.
        for (const auto& [skinName, entries] : skins.items()) {
            const Path path{"skins", skinName};
            Expect(entries.is_object(), path, "must be an object of slots");
            SkinData skin;
            skin.name = skinName;
            for (const auto& [slotName, entry] : entries.items()) {
                const Path slotPath = Join(path, slotName);
                const int slot = data.FindSlot(slotName);
                Expect(slot >= 0, slotPath, "unknown slot '" + slotName + "'");
                Expect(entry.is_object(), slotPath, "must be an attachment");
                // The "image" key tells the two forms apart. In a slot "eye" whose setup
                // attachment is "open", a single attachment is stored under "open"; if the slot
                // has no setup attachment it is stored under "eye". The other form brings its own
                // names, which also means that "image" cannot serve as an attachment name there.
                if (entry.contains("image")) {
                    // One attachment per slot: it carries the slot's setup attachment name.
                    const std::string name = data.slotList[slot].attachment.value_or(slotName);
                    skin.attachments[slot][name] = ReadAttachment(entry, slotPath);
                } else {
                    for (const auto& [attachmentName, a] : entry.items())
                        skin.attachments[slot][attachmentName] = ReadAttachment(a, Join(slotPath, attachmentName));
                }
            }
            data.skinList.push_back(std::move(skin));
        }
    }

    // Reads rotate keys (one number, "value", stored in x with y left at 0) as well as translate
    // and scale keys (x and y). An omitted number is 0 for all three, scale included, although a
    // bone's setup scale defaults to 1.
    std::vector<SkeletonKey> ReadKeys(const json& keys, const Path& path, bool twoValues) {
        Expect(keys.is_array(), path, "must be an array of keys");
        std::vector<SkeletonKey> out;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Path keyPath = Join(path, std::to_string(i));
            const json& k = keys[i];
            Expect(k.is_object(), keyPath, "must be an object");
            SkeletonKey key;
            key.time = Number(k, keyPath, "time", 0);
            if (twoValues) {
                key.x = Number(k, keyPath, "x", 0);
                key.y = Number(k, keyPath, "y", 0);
            } else {
                key.x = Number(k, keyPath, "value", 0);
            }
            key.curve = ReadCurve(k, keyPath);
            // Equal times are accepted, so two keys may share a moment to make a jump: 0, 0.5,
            // 0.5, 1 passes, while 0.5 followed by 0.4 is an error.
            Expect(out.empty() || key.time >= out.back().time, Join(keyPath, "time"), "keys must be in time order");
            out.push_back(key);
        }
        return out;
    }

    void ReadAnimations(const json& animations) {
        for (const auto& [name, a] : animations.items()) {
            const Path path{"animations", name};
            Expect(a.is_object(), path, "must be an object");
            AnimationData anim;
            anim.name = name;
            // The length is taken as authored and not derived from the last key; without one it is
            // 0.
            anim.duration = Number(a, path, "duration", 0);
            Expect(anim.duration >= 0, Join(path, "duration"), "must not be negative");
            if (a.contains("loop")) {
                Expect(a.at("loop").is_boolean(), Join(path, "loop"), "must be true or false");
                anim.loop = a.at("loop").get<bool>();
            }
            if (a.contains("bones")) {
                const json& bones = Member(a, path, "bones", json::value_t::object);
                for (const auto& [boneName, t] : bones.items()) {
                    const Path bonePath = Join(Join(path, "bones"), boneName);
                    BoneTimelines timelines;
                    // Bones are stored by index, so an animation can only be used with the figure
                    // it was read for. Unknown names fail at load time instead of being skipped.
                    timelines.bone = data.FindBone(boneName);
                    Expect(timelines.bone >= 0, bonePath, "unknown bone '" + boneName + "'");
                    Expect(t.is_object(), bonePath, "must be an object of timelines");
                    // A timeline that is not given stays an empty vector. ReadKeys does its own
                    // array check, so the presence test is enough here.
                    if (t.contains("rotate"))
                        timelines.rotate = ReadKeys(t.at("rotate"), Join(bonePath, "rotate"), false);
                    if (t.contains("translate"))
                        timelines.translate = ReadKeys(t.at("translate"), Join(bonePath, "translate"), true);
                    if (t.contains("scale")) timelines.scale = ReadKeys(t.at("scale"), Join(bonePath, "scale"), true);
                    anim.bones.push_back(std::move(timelines));
                }
            }
            if (a.contains("slots")) ReadSlotTimelines(Member(a, path, "slots", json::value_t::object), path, anim);
            data.animationList.push_back(std::move(anim));
        }
    }

    // Appends to the animation still being built; the caller adds it to the figure only after this
    // returns.
    void ReadSlotTimelines(const json& slots, const Path& animPath, AnimationData& anim) {
        for (const auto& [slotName, t] : slots.items()) {
            const Path path = Join(Join(animPath, "slots"), slotName);
            SlotTimelines timelines;
            timelines.slot = data.FindSlot(slotName);
            Expect(timelines.slot >= 0, path, "unknown slot '" + slotName + "'");
            Expect(t.is_object(), path, "must be an object of timelines");
            if (t.contains("color")) {
                const json& keys = Member(t, path, "color", json::value_t::array);
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    const Path keyPath = Join(Join(path, "color"), std::to_string(i));
                    Expect(keys[i].is_object(), keyPath, "must be an object");
                    // A color key without a color reads as white, not as the slot's own color.
                    timelines.color.push_back({Number(keys[i], keyPath, "time", 0),
                                               ReadColor(keys[i], keyPath, "color"), ReadCurve(keys[i], keyPath)});
                }
            }
            if (t.contains("attachment")) {
                const json& keys = Member(t, path, "attachment", json::value_t::array);
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    const Path keyPath = Join(Join(path, "attachment"), std::to_string(i));
                    Expect(keys[i].is_object(), keyPath, "must be an object");
                    // A missing name and a null name both come out as nothing, so either one hides
                    // the slot from that key on.
                    timelines.attachment.push_back(
                        {Number(keys[i], keyPath, "time", 0), OptString(keys[i], keyPath, "name")});
                }
            }
            anim.slots.push_back(std::move(timelines));
        }
    }

    // Works in two passes. The first builds the states and checks their animations, which are
    // already known; the second checks links between states, which may point to a state that comes
    // later or to the state itself.
    void ReadStates(const json& states) {
        for (const auto& [name, s] : states.items()) {
            const Path path{"states", name};
            AnimatorStateData state;
            state.name = name;
            // The short form sets only the animation: there is no next state and no transition,
            // and the loop flag stays unset.
            if (s.is_string()) {
                state.animation = s.get<std::string>();
            } else {
                Expect(s.is_object(), path, "must be an animation name or an object");
                state.animation = Member(s, path, "animation", json::value_t::string).get<std::string>();
                if (s.contains("loop")) {
                    Expect(s.at("loop").is_boolean(), Join(path, "loop"), "must be true or false");
                    // Kept optional so that an explicit false differs from no flag at all;
                    // SkeletonAnimator::Play falls back to the animation's flag only in the second
                    // case.
                    state.loop = s.at("loop").get<bool>();
                }
                state.next = OptString(s, path, "next").value_or("");
                if (s.contains("transitions")) {
                    const json& t = Member(s, path, "transitions", json::value_t::object);
                    for (const auto& [trigger, target] : t.items()) {
                        Expect(target.is_string(), Join(Join(path, "transitions"), trigger), "must be a state name");
                        state.transitions[trigger] = target.get<std::string>();
                    }
                }
            }
            const bool known = data.FindAnimation(state.animation) != nullptr;
            // In the short form the state's value is itself the animation name, so the error
            // points at the state and not at an "animation" key that isn't there.
            Expect(known, s.is_string() ? path : Join(path, "animation"),
                   "unknown animation '" + state.animation + "'");
            data.stateList.push_back(std::move(state));
        }
        for (const AnimatorStateData& state : data.stateList) {
            const Path path{"states", state.name};
            // An empty next means the state has no follower and passes. Transition targets get no
            // such exception and must name an existing state.
            Expect(state.next.empty() || data.FindState(state.next), Join(path, "next"),
                   "unknown state '" + state.next + "'");
            for (const auto& [trigger, target] : state.transitions)
                Expect(data.FindState(target) != nullptr, Join(Join(path, "transitions"), trigger),
                       "unknown state '" + target + "'");
        }
    }

    SkeletonData& data;
};

namespace {

// Shared by Parse and Load. Each failure is logged once here, so callers only have to pass the
// null on.
std::shared_ptr<const SkeletonData> ReadDocument(const JsonDocument& document) {
    if (!document.Ok()) {
        Log::Error("SkeletonData: " + document.Error());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    try {
        SkeletonReader(*data).Read(document.Root());
    } catch (const ReadError& e) {
        // A ReadError knows its key path, so the message can name both the key and its line.
        // Errors raised by the JSON library have no such path, and the handler below reports just
        // the file and the library's text.
        Log::Error("SkeletonData: " +
                   JsonDocument::ErrorText(document.FileName(), JoinPath(e.path), e.what(), document.LineOf(e.path)));
        return nullptr;
    } catch (const json::exception& e) {
        Log::Error("SkeletonData: file " + document.FileName() + ": " + e.what());
        return nullptr;
    }
    return data;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view fileName) {
    auto data = ReadDocument(JsonDocument::Parse(std::string(fileName), std::string(text)));
    // The object was created non-const in ReadDocument, so writing through the cast is well
    // defined. It is done before the pointer is handed out, while nobody else can be reading the
    // name.
    if (data) const_cast<SkeletonData&>(*data).file = std::string(fileName);
    return data;
}

// The mutex is held during the file read and the parsing too, so two threads asking for the same
// figure get one object and one read. Calls for other paths wait meanwhile.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    // Figures are shared: the brush of every station instance reads its file once.
    static std::mutex lock;
    // Weak pointers let a figure be freed when its last user drops it. The transparent comparator
    // allows lookup by string_view without building a string.
    static std::map<std::string, std::weak_ptr<const SkeletonData>, std::less<>> loaded;
    std::lock_guard guard(lock);
    // An entry whose figure is gone falls through to a new read, and the assignment at the end
    // overwrites it.
    if (auto found = loaded.find(path); found != loaded.end())
        if (auto alive = found->second.lock()) return alive;
    const JsonDocument document = ResourceStore::LoadJson(path);
    // Tested before ReadDocument so that an absent file gets its own message and only one error is
    // logged. Failures are not cached: the next call for the path tries again and logs again.
    if (document.Missing()) {
        Log::Error("SkeletonData: no figure at '" + std::string(path) + "' in the resource store");
        return nullptr;
    }
    auto data = ReadDocument(document);
    if (!data) return nullptr;
    // Set before the figure enters the cache, so other callers never see it without its file name.
    const_cast<SkeletonData&>(*data).file = std::string(path);
    loaded[std::string(path)] = data;
    return data;
}

// The result is an index into bones(), the same kind that BoneData::parent and the timelines hold,
// or -1 if there is none. The reader also calls this while the list is still growing.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < boneList.size(); ++i)
        if (boneList[i].name == name) return static_cast<int>(i);
    return -1;
}

// After loading, the index is also the slot's place in draw order, since the list has been sorted
// by then.
int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slotList.size(); ++i)
        if (slotList[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a pointer into the figure's own list, so the caller must keep the figure alive while
// using it.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const SkinData& s : skinList)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const AnimationData& a : animationList)
        if (a.name == name) return &a;
    return nullptr;
}

// Null for an unknown name, which the reader uses to validate links and SkeletonAnimator uses to
// refuse a state.
const AnimatorStateData* SkeletonData::FindState(std::string_view name) const {
    for (const AnimatorStateData& s : stateList)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Engine
