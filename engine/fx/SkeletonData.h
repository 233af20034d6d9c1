#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// The authored side of a skeletal figure (the format is described in docs/content-formats.md,
// "Skeletal figures"): bones in a hierarchy, slots in draw order, skins of picture attachments,
// keyframed animations and the animator's states. Immutable once loaded; figures share it.
//
// Beyond the documented fields the reader accepts, all optional:
// - a key's "curve": "linear" (default), "stepped", or [cx1, cy1, cx2, cy2] (a cubic ease from
//   (0, 0) to (1, 1) between this key and the next);
// - per-slot timelines under an animation's "slots": { slot: { "color": [ { time, color } ],
//   "attachment": [ { time, name } ] } } (name null hides the slot);
// - a skin entry that maps attachment names to attachments instead of being one attachment;
// - a state given as { "animation", "loop", "next" (state after a non-looping end),
//   "transitions": { trigger: state } } instead of an animation name.

struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // Eased progress 0..1 for linear progress t between two keys.
    float Apply(float t) const;
};

struct SkeletonKey {
    float time = 0;
    float x = 0;  // the value of a rotate key
    float y = 0;
    SkeletonCurve curve;
};

struct SkeletonColorKey {
    float time = 0;
    Color color = Color::White();
    SkeletonCurve curve;
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::optional<std::string> name;  // nothing: the slot shows nothing
};

struct BoneData {
    std::string name;
    int parent = -1;  // index, always before this bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<std::string> attachment;  // shown in the setup pose
    int order = 0;
    Color color = Color::White();
};

struct AttachmentData {
    std::string image;  // resource-store picture path
    float x = 0, y = 0, rotation = 0, width = 0, height = 0;
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> attachment
    std::map<int, std::map<std::string, AttachmentData>> attachments;
    const AttachmentData* Find(int slot, const std::string& attachment) const;
};

struct BoneTimelines {
    int bone = 0;
    std::vector<SkeletonKey> rotate, translate, scale;
};

struct SlotTimelines {
    int slot = 0;
    std::vector<SkeletonColorKey> color;
    std::vector<SkeletonAttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

struct AnimatorStateData {
    std::string name;
    std::string animation;
    std::optional<bool> loop;                        // nothing: the animation's own flag
    std::string next;                                // state entered when a non-looping animation ends; empty: stay
    std::map<std::string, std::string> transitions;  // trigger -> state
};

class SkeletonData {
public:
    // The figure at a resource-store path ("Skeletons/PowderBrush"), shared while anything uses it.
    // Null, with one logged error naming the file (and key and line), when missing or broken.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Parses a figure from text; `fileName` names it in errors. Null (and one logged error) on failure.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string_view fileName);

    const std::string& name() const { return figureName; }
    const std::string& fileName() const { return file; }
    float pixelsPerUnit() const { return ppu; }
    const std::vector<BoneData>& bones() const { return boneList; }
    const std::vector<SlotData>& slots() const { return slotList; }  // in draw order
    const std::vector<SkinData>& skins() const { return skinList; }
    const std::vector<AnimationData>& animations() const { return animationList; }
    const std::vector<AnimatorStateData>& states() const { return stateList; }
    const std::string& defaultState() const { return initialState; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const AnimationData* FindAnimation(std::string_view name) const;
    const AnimatorStateData* FindState(std::string_view name) const;
    const SkinData* defaultSkin() const { return FindSkin("default"); }

private:
    friend class SkeletonReader;
    std::string figureName;
    std::string file;
    float ppu = 100;
    std::vector<BoneData> boneList;
    std::vector<SlotData> slotList;
    std::vector<SkinData> skinList;
    std::vector<AnimationData> animationList;
    std::vector<AnimatorStateData> stateList;
    std::string initialState;
};

}  // namespace Engine
