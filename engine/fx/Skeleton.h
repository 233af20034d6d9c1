#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/fx/SkeletonData.h"
#include "engine/gfx/Draw.h"

namespace Engine {

class Texture;

// One figure's current pose: bone transforms, slot colours and attachments, the skin. Units are the
// figure's picture pixels (y up) until drawn; the owner maps them to the world or the interface.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *figure; }

    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine2D world;  // figure space, valid after UpdateWorldTransforms
    };
    struct Slot {
        Color color = Color::White();
        std::optional<std::string> attachment;
    };

    std::vector<Bone>& bones() { return boneState; }
    const std::vector<Bone>& bones() const { return boneState; }
    std::vector<Slot>& slots() { return slotState; }
    const std::vector<Slot>& slots() const { return slotState; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransforms();

    // Named skins lie over "default": a slot the skin does not fill shows its default attachment.
    // False (and nothing changes) when there is no such skin.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const { return skin; }

    // The attachment the slot shows now, or null.
    const AttachmentData* SlotAttachment(int slot) const;

    // Figure-space position of a bone's origin (after UpdateWorldTransforms); nothing for an unknown bone.
    std::optional<Vec2> BoneWorldPosition(std::string_view bone) const;

    // Draws the slots in order. `figureToTarget` maps figure pixels to target pixels.
    void Draw(const Affine2D& figureToTarget, Color tint, const DrawOptions& options);

private:
    std::shared_ptr<Texture> TextureFor(const std::string& image);

    std::shared_ptr<const SkeletonData> figure;
    std::vector<Bone> boneState;
    std::vector<Slot> slotState;
    std::string skin = "default";
    const SkinData* skinData = nullptr;
    // Pictures by resource path; a null entry is a picture that could not be loaded (logged once).
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

}  // namespace Engine
