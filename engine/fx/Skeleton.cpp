/*
 * Keeps the pose of one figure and draws it. Bones and slots start from the figure's setup values;
 * callers then change them in place, UpdateWorldTransforms turns the bone values into world
 * matrices, and Draw reads those matrices. Changed bone values therefore have no effect on drawing
 * until UpdateWorldTransforms runs, while slot and skin changes show at the next draw.
 */
#include "engine/fx/Skeleton.h"

#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"

namespace Engine {

// Both arrays must have their size before the setup pose is written, because the setters index
// them by the figure's own numbering.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : figure(std::move(data)) {
    boneState.resize(figure->bones().size());
    slotState.resize(figure->slots().size());
    skinData = figure->defaultSkin();
    SetToSetupPose();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    const auto& setup = figure->bones();
    for (std::size_t i = 0; i < setup.size(); ++i) {
        Bone& b = boneState[i];
        b.x = setup[i].x;
        b.y = setup[i].y;
        b.rotation = setup[i].rotation;
        b.scaleX = setup[i].scaleX;
        b.scaleY = setup[i].scaleY;
    }
    UpdateWorldTransforms();
}

void Skeleton::SetSlotsToSetupPose() {
    const auto& setup = figure->slots();
    for (std::size_t i = 0; i < setup.size(); ++i) {
        slotState[i].color = setup[i].color;
        slotState[i].attachment = setup[i].attachment;
    }
}

// One forward pass works only while a parent stands before its children in the list, since a child
// reads the parent's world matrix of this same pass. With scale 1 and no rotation, a root at x 10
// and a child at x 5 give the child a world x of 15.
void Skeleton::UpdateWorldTransforms() {
    const auto& setup = figure->bones();
    for (std::size_t i = 0; i < boneState.size(); ++i) {
        Bone& b = boneState[i];
        const Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        b.world = setup[i].parent >= 0 ? boneState[setup[i].parent].world * local : local;
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* found = figure->FindSkin(name);
    if (!found) return false;
    skinData = found;
    skin = std::string(name);
    return true;
}

const AttachmentData* Skeleton::SlotAttachment(int slot) const {
    const auto& name = slotState[slot].attachment;
    if (!name) return nullptr;
    if (skinData)
        if (const AttachmentData* a = skinData->Find(slot, *name)) return a;
    // When the default skin is already the current one, the lookup above has failed in it, so it
    // is not searched again.
    if (const SkinData* fallback = figure->defaultSkin(); fallback && fallback != skinData)
        return fallback->Find(slot, *name);
    return nullptr;
}

std::optional<Vec2> Skeleton::BoneWorldPosition(std::string_view bone) const {
    const int i = figure->FindBone(bone);
    if (i < 0) return std::nullopt;
    return Vec2{boneState[i].world.tx, boneState[i].world.ty};
}

std::shared_ptr<Texture> Skeleton::TextureFor(const std::string& image) {
    if (auto found = textures.find(image); found != textures.end()) return found->second;
    std::shared_ptr<Texture> texture;
    const auto file = ResourceStore::Resolve(image, ResourceKind::Picture);
    if (file) texture = TextureCache::Get().Load(file->string());
    if (!texture)
        Log::Error("Skeleton " + figure->fileName() + ": skin '" + skin + "': picture '" + image +
                   (file ? "' cannot be loaded" : "' is not in the resource store"));
    // Nulls are stored too, so a failed picture costs one lookup and not one per frame.
    textures[image] = texture;
    return texture;
}

void Skeleton::Draw(const Affine2D& figureToTarget, Color tint, const DrawOptions& options) {
    if (!Graphics::IsOpen()) return;
    for (std::size_t i = 0; i < slotState.size(); ++i) {
        const AttachmentData* a = SlotAttachment(static_cast<int>(i));
        if (!a) continue;
        const Color colour = tint * slotState[i].color * a->color;
        // Tested before TextureFor, so a fully transparent slot does not load its picture.
        if (colour.a <= 0) continue;
        auto texture = TextureFor(a->image);
        if (!texture) continue;
        const int bone = figure->slots()[i].bone;
        // Applied right to left: attachment offset in the bone, bone in the figure, figure in the
        // target.
        const Affine2D m = figureToTarget * boneState[bone].world * Affine2D::TRS({a->x, a->y}, a->rotation, {1, 1});
        const float w = a->width > 0 ? a->width : static_cast<float>(texture->width());
        const float h = a->height > 0 ? a->height : static_cast<float>(texture->height());
        Draw::Quad(texture.get(), {-w / 2, -h / 2, w, h}, m, colour, options);
    }
}

}  // namespace Engine
