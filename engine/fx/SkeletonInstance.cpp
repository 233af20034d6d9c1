/*
 * Owns one posed figure. Build replaces the whole set, Advance moves the tracks and then poses the
 * bones, and SetAnimation and PlayState pose again at once, so a change shows before the next
 * Advance. The other methods test skeleton alone, since Build creates or clears the three parts
 * together.
 */
#include "engine/fx/SkeletonInstance.h"

#include "engine/base/Log.h"

namespace Engine {

void SkeletonInstance::Build(std::shared_ptr<const SkeletonData> data) {
    // The animator was built on *state, so it goes first; all three parts go before the figure
    // they were made from is replaced.
    machine.reset();
    state.reset();
    skeleton.reset();
    figure = std::move(data);
    if (!figure) return;
    skeleton = std::make_unique<Skeleton>(figure);
    state = std::make_unique<SkeletonAnimationState>(figure);
    machine = std::make_unique<SkeletonAnimator>(figure, *state);
    machine->Start();
    Refresh();
}

void SkeletonInstance::Advance(float dt) {
    if (!skeleton) return;
    state->Update(dt);
    state->Apply(*skeleton);
}

void SkeletonInstance::Refresh() {
    if (skeleton) state->Apply(*skeleton);
}

bool SkeletonInstance::SetSkin(std::string_view name) {
    if (!skeleton) return false;
    if (!skeleton->SetSkin(name)) {
        Log::Warning("Skeleton " + figure->fileName() + ": no skin '" + std::string(name) + "'");
        return false;
    }
    return true;
}

bool SkeletonInstance::SetAnimation(int track, std::string_view animation, bool loop) {
    if (!skeleton || !state->SetAnimation(track, animation, loop)) return false;
    Refresh();
    return true;
}

bool SkeletonInstance::PlayState(std::string_view name) {
    if (!skeleton || !machine->Play(name)) return false;
    Refresh();
    return true;
}

}  // namespace Engine
