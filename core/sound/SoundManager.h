#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "shared/singleton/HSingleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace CoreSound {

class PlayingSound;

// Plays the named sound effects and the music from a fixed pool of players: every child of
// poolTrans is one player (a PlayingSound with an audio source). The pool never grows, so a burst of
// sounds beyond it is dropped rather than costing objects mid-game. Clips are "Sounds/" + name in
// the resource store. The sound and music switches of DataBaseManager gate new sounds only.
class SoundManager : public HSingleton<SoundManager> {
public:
    // Enough for the music plus the effects that overlap in the busiest station.
    static constexpr int DEFAULT_POOL_SIZE = 12;
    static constexpr const char* MUSIC = "BGM";

    Engine::Ref<Engine::Transform> poolTrans;

    // Builds the pool under a new child "Pool" when the scene authored none: `players` inactive
    // players, each a PlayingSound with an audio source.
    void BuildPool(int players = DEFAULT_POOL_SIZE);

    // Play a sound effect (sound switch) or the music (music switch) on the first free player.
    // Returns the clip's length in seconds, or 0 when nothing was played: switch off, every
    // player busy, or no clip of that name.
    float Play(const std::string& soundName, bool isLoop = false, float clipVolume = 1, float delayTime = -1);
    float PlayMusic(const std::string& soundName, bool isLoop = true, float clipVolume = 1, float delayTime = -1);

    // Stops every busy player not named exceptionId ("" stops all, "BGM" all but the music).
    void StopAllSound(const std::string& exceptionId = "");
    // Stops every busy player named soundId.
    void StopSound(const std::string& soundId);
    bool CheckPlayingSound(const std::string& soundId) const;
    // The source of the first busy player named soundId, or null.
    Engine::AudioSource* GetAudioSourceById(const std::string& soundId) const;

    // Busy players now (tests and the debug overlay).
    int BusyCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float PlayOnFreePlayer(int switchStatus, const std::string& soundName, bool isLoop, float clipVolume,
                           float delayTime, bool decodeInBackground);
    PlayingSound* FirstFreePlayer() const;
    std::shared_ptr<Engine::AudioClip> LoadClip(const std::string& soundName, bool decodeInBackground);
    template <class Fn>
    void ForEachBusyPlayer(Fn&& fn) const;
    void OnAppPause(bool paused);

    // Decoded clips by name: the store is read once per name, not at every play.
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
    int pauseListener = 0;
};

}  // namespace CoreSound
