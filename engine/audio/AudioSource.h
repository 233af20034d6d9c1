#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

namespace Engine {

// Plays one clip at a time through the application's audio device. Stops when disabled or destroyed,
// so a hidden screen never keeps a loop going.
class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return audioClip; }
    void SetClip(std::shared_ptr<AudioClip> value) { audioClip = std::move(value); }
    bool loop() const { return looping; }
    void SetLoop(bool value) { looping = value; }
    float volume() const { return level; }
    void SetVolume(float value);

    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<AudioClip> audioClip;
    bool looping = false;
    float level = 1.0f;
    int voice = 0;
};

}  // namespace Engine
