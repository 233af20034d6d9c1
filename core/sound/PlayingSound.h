#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace CoreSound {

// One player of the sound pool. Free while its object is inactive; busy while active, and then its
// object carries the name of the sound it plays. A one-shot hands itself back to the pool in the
// first frame after its sound has ended; a loop stays busy until it is stopped.
class PlayingSound : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> audioSource;

    // Names the object, loads the source, activates the object and plays: after delayTime seconds
    // when that is above 0, else at once.
    void Init(const std::string& soundId, std::shared_ptr<Engine::AudioClip> audioClip, bool isLoop, float clipVolume,
              float delayTime);
    // Stops the sound and frees the player now.
    void StopPlaying();

    bool isBusy() const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace CoreSound
