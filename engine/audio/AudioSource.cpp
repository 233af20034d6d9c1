/*
 * Forwards playback to the current audio device and keeps the id of the voice it last started;
 * with no device, nothing is played.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

namespace Engine {

void AudioSource::SetVolume(float value) {
    level = value;
    if (AudioDevice* device = AudioDevice::Current()) device->SetVolume(voice, value);
}

void AudioSource::PlayDelayed(float seconds) {
    AudioDevice* device = AudioDevice::Current();
    if (!device || !audioClip) return;
    // Ends the earlier voice before its id is overwritten, or a loop could no longer be stopped.
    device->Stop(voice);
    voice = device->Play(audioClip, looping, level, seconds);
}

void AudioSource::Stop() {
    if (AudioDevice* device = AudioDevice::Current()) device->Stop(voice);
    voice = AudioDevice::NO_VOICE;
}

bool AudioSource::isPlaying() const {
    const AudioDevice* device = AudioDevice::Current();
    return device && device->IsPlaying(voice);
}

}  // namespace Engine
