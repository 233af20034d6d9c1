/*
 * Runs one pooled player with its object's active flag as the busy mark: Init sets the flag, and
 * StopPlaying or Update clears it.
 */
#include "core/sound/PlayingSound.h"

#include "engine/object/GameObject.h"

namespace CoreSound {

void PlayingSound::Awake() {
    // An authored player may leave the reference unset; the source sits on the same object.
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
}

void PlayingSound::Init(const std::string& soundId, std::shared_ptr<Engine::AudioClip> audioClip, bool isLoop,
                        float clipVolume, float delayTime) {
    gameObject()->SetName(soundId);
    gameObject()->SetActive(true);
    if (!audioSource) audioSource = GetComponent<Engine::AudioSource>();
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    source->SetClip(std::move(audioClip));
    source->SetLoop(isLoop);
    source->SetVolume(clipVolume);
    // A negative delay, such as SoundManager's default of -1, becomes 0.
    source->PlayDelayed(delayTime > 0 ? delayTime : 0);
}

// Deactivates the object even when there is no source, so the player becomes free either way.
void PlayingSound::StopPlaying() {
    if (Engine::AudioSource* source = audioSource.Get()) source->Stop();
    gameObject()->SetActive(false);
}

bool PlayingSound::isBusy() const { return gameObject()->activeSelf(); }

void PlayingSound::Update() {
    const Engine::AudioSource* source = audioSource.Get();
    // The clip test leaves a player active while its source has no clip yet.
    if (source && source->clip() && !source->isPlaying()) gameObject()->SetActive(false);
}

}  // namespace CoreSound
