/*
 * Moves animation time on numbered tracks and writes the resulting pose into a Skeleton. Update
 * only advances times and reports completions; Apply only samples the keys at those times, so a
 * changed track shows in the skeleton after the next Apply. KeyBefore finds the key at a time,
 * Progress gives the eased fraction towards the next one, and the Sample functions blend the two
 * values.
 */
#include "engine/fx/SkeletonAnimationState.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/fx/Skeleton.h"

namespace Engine {

namespace {

// Index of the last key at or before t (0 when t is before the first).
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float t) {
    // Relies on keys sorted by time: with keys at 0, 1 and 2, a time of 1.5 gives index 1.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return i;
}

// Fraction of the way from key i to the next, passed through key i's curve. Keys at 1 and 3 with t
// at 1.5 hand 0.25 to the curve.
template <class Key>
float Progress(const std::vector<Key>& keys, std::size_t i, float t) {
    if (i + 1 >= keys.size() || t <= keys[i].time) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return keys[i].curve.Apply(span > 0 ? std::min(1.0f, (t - keys[i].time) / span) : 1.0f);
}

// The list must not be empty, as front() is read unchecked; Apply tests for that. Outside the
// keyed range the first or last value holds.
Vec2 Sample(const std::vector<SkeletonKey>& keys, float t) {
    const std::size_t i = KeyBefore(keys, t);
    if (t <= keys.front().time) return {keys.front().x, keys.front().y};
    if (i + 1 >= keys.size()) return {keys[i].x, keys[i].y};
    const float u = Progress(keys, i, t);
    return {Lerp(keys[i].x, keys[i + 1].x, u), Lerp(keys[i].y, keys[i + 1].y, u)};
}

Color Sample(const std::vector<SkeletonColorKey>& keys, float t) {
    const std::size_t i = KeyBefore(keys, t);
    if (t <= keys.front().time) return keys.front().color;
    if (i + 1 >= keys.size()) return keys[i].color;
    return Lerp(keys[i].color, keys[i + 1].color, Progress(keys, i, t));
}

}  // namespace

float SkeletonTrackEntry::AnimationTime() const {
    const float duration = animation ? animation->duration : 0;
    // A length of zero would make fmod return NaN. For a length of 2, time 5 gives 1 when looping
    // and 2 when not.
    if (duration <= 0) return 0;
    if (loop) return std::fmod(time, duration);
    return std::min(time, duration);
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : figure(std::move(data)) {}

bool SkeletonAnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    const AnimationData* found = figure->FindAnimation(animation);
    if (!found || track < 0) {
        Log::Warning("Skeleton " + figure->fileName() + ": no animation '" + std::string(animation) + "'");
        return false;
    }
    // Tracks skipped by the resize keep a null animation, which Update and Apply pass over.
    if (static_cast<std::size_t>(track) >= tracks.size()) tracks.resize(track + 1);
    tracks[track] = {found, loop, 0, false};
    return true;
}

// The pointer goes stale once SetAnimation enlarges the track list or ClearTracks empties it.
const SkeletonTrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size() || !tracks[track].animation) return nullptr;
    return &tracks[track];
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks.size()) tracks[track] = {};
}

void SkeletonAnimationState::ClearTracks() { tracks.clear(); }

void SkeletonAnimationState::Update(float dt) {
    const float step = dt * playbackTimeScale;
    if (step <= 0) return;
    struct Completion {
        int track;
        std::string animation;
    };
    std::vector<Completion> done;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        SkeletonTrackEntry& e = tracks[i];
        if (!e.animation || e.complete) continue;
        const float duration = e.animation->duration;
        const float before = e.time;
        e.time += step;
        if (e.loop) {
            if (duration <= 0) continue;
            // One report per loop end crossed; a stall that skips several loops reports them all.
            const long ends =
                static_cast<long>(std::floor(e.time / duration)) - static_cast<long>(std::floor(before / duration));
            for (long k = 0; k < ends && k < 16; ++k) done.push_back({static_cast<int>(i), e.animation->name});
        } else if (e.time >= duration) {
            e.complete = true;
            done.push_back({static_cast<int>(i), e.animation->name});
        }
    }
    // Reported after every track moved: a listener may start other animations.
    const auto calls = listeners;
    // Walks a copy of the listeners, so one may add or remove listeners during its call; this
    // round still uses the old list.
    for (const Completion& c : done)
        for (const Listener& l : calls)
            if (l.call) l.call(c.track, c.animation);
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetBonesToSetupPose();
    skeleton.SetSlotsToSetupPose();
    const auto& setupBones = figure->bones();
    for (const SkeletonTrackEntry& e : tracks) {
        if (!e.animation) continue;
        const float t = e.AnimationTime();
        for (const BoneTimelines& timelines : e.animation->bones) {
            Skeleton::Bone& bone = skeleton.bones()[timelines.bone];
            const BoneData& setup = setupBones[timelines.bone];
            // Rotation and position keys add to the setup value, not to what a lower track left:
            // setup 30 and key 10 give 40 whichever tracks came before.
            if (!timelines.rotate.empty()) bone.rotation = setup.rotation + Sample(timelines.rotate, t).x;
            if (!timelines.translate.empty()) {
                const Vec2 v = Sample(timelines.translate, t);
                bone.x = setup.x + v.x;
                bone.y = setup.y + v.y;
            }
            if (!timelines.scale.empty()) {
                const Vec2 v = Sample(timelines.scale, t);
                // Scale keys multiply instead: setup 2 with key 0.5 gives 1.
                bone.scaleX = setup.scaleX * v.x;
                bone.scaleY = setup.scaleY * v.y;
            }
        }
        for (const SlotTimelines& timelines : e.animation->slots) {
            Skeleton::Slot& slot = skeleton.slots()[timelines.slot];
            if (!timelines.color.empty()) slot.color = Sample(timelines.color, t);
            // Attachments switch at their key without blending; before the first key, the first
            // one already applies.
            if (!timelines.attachment.empty())
                slot.attachment = timelines.attachment[KeyBefore(timelines.attachment, t)].name;
        }
    }
    // The setup reset computed the world matrices from setup values, so they are computed again
    // from the sampled ones.
    skeleton.UpdateWorldTransforms();
}

int SkeletonAnimationState::AddCompleteListener(CompleteListener listener) {
    listeners.push_back({nextListener, std::move(listener)});
    return nextListener++;
}

void SkeletonAnimationState::RemoveCompleteListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace Engine
