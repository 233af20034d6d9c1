/*
 * Ties a figure to an object: Update feeds it frame time, and DrawWorld draws its pose with the
 * object's transform. A SkeletonInstance holds the pose and the animator, and the methods here
 * check that it is valid before they touch either. Drawing and bone lookups share FigureToWorld,
 * so a bone position matches the picture.
 */
#include "engine/fx/SkeletonAnimation.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace Engine {

void SkeletonAnimation::Awake() {
    if (!figure.valid() && !dataPath.empty()) figure.Build(SkeletonData::Load(dataPath));
}

bool SkeletonAnimation::SetSkeletonDataPath(std::string path) {
    dataPath = std::move(path);
    figure.Build(dataPath.empty() ? nullptr : SkeletonData::Load(dataPath));
    return figure.valid();
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // The name is read before data is moved away in the next line.
    dataPath = data ? data->fileName() : std::string();
    figure.Build(std::move(data));
}

bool SkeletonAnimation::SetTrigger(std::string_view trigger) {
    if (!figure.valid() || !figure.animator()->SetTrigger(trigger)) return false;
    figure.Refresh();
    return true;
}

void SkeletonAnimation::Update() {
    const float dt = (unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * playbackTimeScale;
    if (dt > 0) figure.Advance(dt);
}

Affine2D SkeletonAnimation::FigureToWorld() const {
    const float ppu = figure.valid() ? figure.pose()->data().pixelsPerUnit() : 100.0f;
    // At 100 pixels per unit, a bone at x 50 lies 0.5 units from the object's origin before the
    // object's own transform applies.
    return transform()->WorldMatrix() * Affine2D{1 / ppu, 0, 0, 1 / ppu, 0, 0};
}

std::optional<Vec2> SkeletonAnimation::BoneWorldPosition(std::string_view bone) const {
    if (!figure.valid()) return std::nullopt;
    const auto local = figure.pose()->BoneWorldPosition(bone);
    if (!local) return std::nullopt;
    return FigureToWorld().Apply(*local);
}

void SkeletonAnimation::DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) {
    DrawOptions options;
    options.clip = clip;
    if (!figure.valid() || tint.a <= 0) return;
    figure.pose()->Draw(worldToTarget * FigureToWorld(), tint, options);
}

}  // namespace Engine
