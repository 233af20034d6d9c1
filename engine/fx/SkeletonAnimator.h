#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/fx/SkeletonData.h"

namespace Engine {

class SkeletonAnimationState;

// The figure's state machine: named states, each an animation on track 0 with its loop flag. Play
// jumps to a state at once; a trigger follows the current state's transition for it; a state whose
// animation does not loop moves on to its `next` state when the animation ends.
class SkeletonAnimator {
public:
    SkeletonAnimator(std::shared_ptr<const SkeletonData> data, SkeletonAnimationState& state);
    ~SkeletonAnimator();
    SkeletonAnimator(const SkeletonAnimator&) = delete;
    SkeletonAnimator& operator=(const SkeletonAnimator&) = delete;

    // False, with one logged warning naming the figure and the state, for an unknown state.
    bool Play(std::string_view state);
    // False when the current state has no transition for the trigger (nothing changes).
    bool SetTrigger(std::string_view trigger);
    // Enters the figure's default state, if it has one.
    void Start();

    const std::string& currentState() const { return current; }
    bool hasStates() const { return !figure->states().empty(); }

private:
    void OnComplete(int track, const std::string& animation);

    std::shared_ptr<const SkeletonData> figure;
    SkeletonAnimationState& tracks;
    int listener = 0;
    std::string current;
};

}  // namespace Engine
