#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/Skeleton.h"
#include "engine/fx/SkeletonAnimationState.h"
#include "engine/fx/SkeletonAnimator.h"
#include "engine/fx/SkeletonData.h"

namespace Engine {

// A figure with its pose, its tracks and its animator, as the world and interface components hold
// it. Empty until a figure is given; an empty instance does nothing and draws nothing.
class SkeletonInstance {
public:
    // Builds from the figure (null: becomes empty). Starts in the default skin and setup pose,
    // with the animator in its default state.
    void Build(std::shared_ptr<const SkeletonData> data);
    void Reset() { Build(nullptr); }

    bool valid() const { return skeleton != nullptr; }
    Skeleton* pose() const { return skeleton.get(); }
    SkeletonAnimationState* tracks() const { return state.get(); }
    SkeletonAnimator* animator() const { return machine.get(); }

    // Advances the tracks and poses the bones.
    void Advance(float dt);
    // Poses the bones at the tracks' current times without advancing (after a change, before a draw).
    void Refresh();

    // The operations the game uses, forgiving when empty: false when nothing happened.
    bool SetSkin(std::string_view name);
    bool SetAnimation(int track, std::string_view animation, bool loop);
    bool PlayState(std::string_view state);

private:
    std::shared_ptr<const SkeletonData> figure;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<SkeletonAnimationState> state;
    std::unique_ptr<SkeletonAnimator> machine;
};

}  // namespace Engine
