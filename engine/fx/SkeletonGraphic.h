#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A skeletal figure drawn in the interface (the customer on the home screen). Figure pixels are the
// element's units (reference pixels of the canvas), with the figure's origin at the element's pivot.
// Otherwise it behaves as SkeletonAnimation: the same loading, errors, skins, tracks and animator,
// advancing on scaled game time unless useUnscaledTime, times timeScale.
class SkeletonGraphic : public Graphic {
public:
    bool SetSkeletonDataPath(std::string path);
    const std::string& skeletonDataPath() const { return dataPath; }
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    Skeleton* skeleton() const { return figure.pose(); }
    SkeletonAnimationState* state() const { return figure.tracks(); }
    SkeletonAnimator* animator() const { return figure.animator(); }
    bool valid() const { return figure.valid(); }

    bool SetSkin(std::string_view name) { return figure.SetSkin(name); }
    bool SetAnimation(int track, std::string_view animation, bool loop) {
        return figure.SetAnimation(track, animation, loop);
    }
    bool PlayState(std::string_view state) { return figure.PlayState(state); }

    float timeScale() const { return playbackTimeScale; }
    void SetTimeScale(float value) { playbackTimeScale = value < 0 ? 0 : value; }
    bool useUnscaledTime() const { return unscaled; }
    void SetUseUnscaledTime(bool value) { unscaled = value; }

    // One frame of animation; called by the figure's own clock behaviour.
    void Advance();

    void Draw(const GraphicDrawContext& context) override;

protected:
    void Awake() override;

private:
    SkeletonInstance figure;
    std::string dataPath;
    float playbackTimeScale = 1;
    bool unscaled = false;
};

}  // namespace Engine
