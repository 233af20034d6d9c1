#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/gfx/Renderer.h"
#include "engine/fx/SkeletonInstance.h"
#include "engine/object/Behaviour.h"

namespace Engine {

// A skeletal figure in the world, drawn among the sprites (a Renderer) at its object's transform;
// one figure pixel is 1 / pixelsPerUnit world units.
//
// The figure is built when a data path is set (at once) or, for a path set before the object first
// became active, at Awake. A missing or broken figure logs one error naming the file and key and
// leaves the component empty: skeleton() stays null, the operations do nothing and nothing is drawn.
//
// Animations advance on scaled game time (frozen at time scale 0) unless useUnscaledTime, multiplied
// by timeScale.
class SkeletonAnimation : public Behaviour, public Renderer {
public:
    // "Skeletons/PowderBrush": a figure of the resource store. Returns whether it was built.
    bool SetSkeletonDataPath(std::string path);
    const std::string& skeletonDataPath() const { return dataPath; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    // Null until a figure is built.
    Skeleton* skeleton() const { return figure.pose(); }
    SkeletonAnimationState* state() const { return figure.tracks(); }
    SkeletonAnimator* animator() const { return figure.animator(); }
    bool valid() const { return figure.valid(); }

    bool SetSkin(std::string_view name) { return figure.SetSkin(name); }
    bool SetAnimation(int track, std::string_view animation, bool loop) {
        return figure.SetAnimation(track, animation, loop);
    }
    // Jumps the animator to a state ("Paint", "Stop").
    bool PlayState(std::string_view state) { return figure.PlayState(state); }
    bool SetTrigger(std::string_view trigger);

    float timeScale() const { return playbackTimeScale; }
    void SetTimeScale(float value) { playbackTimeScale = value < 0 ? 0 : value; }
    bool useUnscaledTime() const { return unscaled; }
    void SetUseUnscaledTime(bool value) { unscaled = value; }

    // Multiplies every slot (fades of the whole figure).
    Color color() const { return tint; }
    void SetColor(Color value) { tint = value; }
    float alpha() const { return tint.a; }
    void SetAlpha(float value) { tint.a = value; }

    // World position of a bone's origin; nothing without a figure or for an unknown bone.
    std::optional<Vec2> BoneWorldPosition(std::string_view bone) const;
    // Figure pixels to world units.
    Affine2D FigureToWorld() const;

    void DrawWorld(const Affine2D& worldToTarget, const std::optional<Rect>& clip) override;

protected:
    void Awake() override;
    void Update() override;

private:
    SkeletonInstance figure;
    std::string dataPath;
    float playbackTimeScale = 1;
    bool unscaled = false;
    Color tint = Color::White();
};

}  // namespace Engine
