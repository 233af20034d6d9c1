/*
 * Maps named states onto track 0 and remembers the current one by name. Triggers and completion
 * events look that name up again and go through Play, which records a state only after the track
 * has accepted its animation. The completion listener captures this, so the destructor unregisters
 * it, and the animation state must outlive this object.
 */
#include "engine/fx/SkeletonAnimator.h"

#include "engine/base/Log.h"
#include "engine/fx/SkeletonAnimationState.h"

namespace Engine {

SkeletonAnimator::SkeletonAnimator(std::shared_ptr<const SkeletonData> data, SkeletonAnimationState& state)
    : figure(std::move(data)), tracks(state) {
    listener =
        tracks.AddCompleteListener([this](int track, const std::string& animation) { OnComplete(track, animation); });
}

SkeletonAnimator::~SkeletonAnimator() { tracks.RemoveCompleteListener(listener); }

bool SkeletonAnimator::Play(std::string_view state) {
    const AnimatorStateData* s = figure->FindState(state);
    if (!s) {
        Log::Warning("Skeleton " + figure->fileName() + ": no animator state '" + std::string(state) + "'");
        return false;
    }
    const AnimationData* animation = figure->FindAnimation(s->animation);
    // The state's own loop flag wins; without one the animation's flag applies, and an animation
    // that was not found counts as not looping.
    if (!tracks.SetAnimation(0, s->animation, s->loop.value_or(animation && animation->loop))) return false;
    current = s->name;
    return true;
}

bool SkeletonAnimator::SetTrigger(std::string_view trigger) {
    const AnimatorStateData* s = figure->FindState(current);
    if (!s) return false;
    const auto t = s->transitions.find(std::string(trigger));
    return t != s->transitions.end() && Play(t->second);
}

void SkeletonAnimator::Start() {
    if (!figure->defaultState().empty()) Play(figure->defaultState());
}

void SkeletonAnimator::OnComplete(int track, const std::string& animation) {
    if (track != 0) return;
    const AnimatorStateData* s = figure->FindState(current);
    // A completion of an animation other than the current state's must not advance the figure.
    if (!s || s->animation != animation || s->next.empty()) return;
    const SkeletonTrackEntry* entry = tracks.GetCurrent(0);
    if (entry && entry->loop) return;
    Play(s->next);
}

}  // namespace Engine
