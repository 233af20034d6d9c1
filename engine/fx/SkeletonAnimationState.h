#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/SkeletonData.h"

namespace Engine {

class Skeleton;

// What plays on one track.
struct SkeletonTrackEntry {
    const AnimationData* animation = nullptr;
    bool loop = false;
    float time = 0;         // seconds since it started, unwrapped
    bool complete = false;  // a non-looping animation reached its end and holds its last pose

    // The time the animation is sampled at: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
};

// Animations on numbered tracks. Each Apply starts from the setup pose and lays the tracks over it in
// ascending order, so a higher track overrides what it keys and leaves the rest to the lower ones.
// A looping animation reports completion at each end of a loop; a non-looping one once, then holds.
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts `animation` from its beginning on `track`. False, with one logged warning naming the
    // figure and the animation, when there is no such animation (the track is left as it was).
    bool SetAnimation(int track, std::string_view animation, bool loop);
    const SkeletonTrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale() const { return playbackTimeScale; }
    void SetTimeScale(float value) { playbackTimeScale = value < 0 ? 0 : value; }

    // Advances every track by dt x timeScale and then reports the completions of this step.
    void Update(float dt);
    void Apply(Skeleton& skeleton) const;

    using CompleteListener = std::function<void(int track, const std::string& animation)>;
    int AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(int id);

private:
    std::shared_ptr<const SkeletonData> figure;
    std::vector<SkeletonTrackEntry> tracks;
    float playbackTimeScale = 1;
    struct Listener {
        int id;
        CompleteListener call;
    };
    std::vector<Listener> listeners;
    int nextListener = 1;
};

}  // namespace Engine
