#include "core/sound/SoundManager.h"

#include "core/database/DataBaseManager.h"
#include "core/sound/PlayingSound.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AppEvents.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

namespace CoreSound {
namespace {

// A new player keeps the defaults of a fresh install (sound and music on) until the data manager
// is up.
int SoundSwitch() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    return db ? db->GetSoundStatus() : 1;
}
int MusicSwitch() {
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    return db ? db->GetMusicStatus() : 1;
}

Engine::Task RestartMusicNextFrame(SoundManager* manager) {
    co_await Engine::Wait::NextFrame();
    manager->StopSound(SoundManager::MUSIC);
    manager->PlayMusic(SoundManager::MUSIC, true, 1, -1);
}

}  // namespace

void SoundManager::Awake() {
    HSingleton::Awake();
    if (!poolTrans) {
        if (Engine::GameObject* authored = gameObject()->Find("Pool")) poolTrans = authored->transform();
    }
}

void SoundManager::OnEnable() {
    pauseListener = Engine::AppEvents::AddPauseListener([this](bool paused) { OnAppPause(paused); });
}

void SoundManager::OnDisable() {
    Engine::AppEvents::RemoveListener(pauseListener);
    pauseListener = 0;
}

// Coming back from the background restarts the music from its beginning (if music is on), a frame
// later so the audio device has resumed first. Going to the background changes nothing here.
void SoundManager::OnAppPause(bool paused) {
    if (!paused && isActiveAndEnabled()) StartTask(RestartMusicNextFrame(this));
}

void SoundManager::BuildPool(int players) {
    Engine::GameObject* pool = Engine::GameObject::Create("Pool", transform());
    for (int i = 0; i < players; ++i) {
        Engine::GameObject* player = Engine::GameObject::Create("Player", pool->transform());
        player->SetActive(false);
        auto* source = player->AddComponent<Engine::AudioSource>();
        player->AddComponent<PlayingSound>()->audioSource = source;
    }
    poolTrans = pool->transform();
}

float SoundManager::Play(const std::string& soundName, bool isLoop, float clipVolume, float delayTime) {
    return PlayOnFreePlayer(SoundSwitch(), soundName, isLoop, clipVolume, delayTime, false);
}

float SoundManager::PlayMusic(const std::string& soundName, bool isLoop, float clipVolume, float delayTime) {
    // The music is half a minute of sound, raised with the first loading screen: decoding it on the
    // spot held that first picture back by ~30 ms. Its length is known at once, and the first frames
    // of the tune arrive a frame or two late, in step with its clock.
    return PlayOnFreePlayer(MusicSwitch(), soundName, isLoop, clipVolume, delayTime, true);
}

float SoundManager::PlayOnFreePlayer(int switchStatus, const std::string& soundName, bool isLoop, float clipVolume,
                                     float delayTime, bool decodeInBackground) {
    if (switchStatus != 1) return 0;
    PlayingSound* player = FirstFreePlayer();
    if (!player) return 0;
    std::shared_ptr<Engine::AudioClip> clip = LoadClip(soundName, decodeInBackground);
    if (!clip) return 0;
    const float length = clip->length;
    player->Init(soundName, std::move(clip), isLoop, clipVolume, delayTime);
    return length;
}

PlayingSound* SoundManager::FirstFreePlayer() const {
    const Engine::Transform* pool = poolTrans.Get();
    if (!pool) return nullptr;
    for (int i = 0; i < pool->childCount(); ++i) {
        Engine::GameObject* child = pool->GetChild(i)->gameObject();
        if (child->activeSelf()) continue;
        if (auto* player = child->GetComponent<PlayingSound>()) return player;
    }
    return nullptr;
}

std::shared_ptr<Engine::AudioClip> SoundManager::LoadClip(const std::string& soundName, bool decodeInBackground) {
    if (auto cached = clips.find(soundName); cached != clips.end()) return cached->second;
    Engine::AudioDevice* device = Engine::AudioDevice::Current();
    if (!device) return nullptr;
    // A name with no file is the caller's business (the description lets it pass silently);
    // only a file that exists and will not decode is logged, by the device.
    const auto file = Engine::ResourceStore::Resolve("Sounds/" + soundName, Engine::ResourceKind::Sound);
    if (!file) return nullptr;
    std::shared_ptr<Engine::AudioClip> clip =
        decodeInBackground ? device->LoadClipAsync(*file) : device->LoadClip(*file);
    if (clip) clips[soundName] = clip;
    return clip;
}

template <class Fn>
void SoundManager::ForEachBusyPlayer(Fn&& fn) const {
    const Engine::Transform* pool = poolTrans.Get();
    if (!pool) return;
    for (int i = 0; i < pool->childCount(); ++i) {
        Engine::GameObject* child = pool->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (auto* player = child->GetComponent<PlayingSound>()) {
            if (!fn(*player)) return;
        }
    }
}

void SoundManager::StopAllSound(const std::string& exceptionId) {
    ForEachBusyPlayer([&](PlayingSound& player) {
        if (player.gameObject()->name() != exceptionId) player.StopPlaying();
        return true;
    });
}

void SoundManager::StopSound(const std::string& soundId) {
    ForEachBusyPlayer([&](PlayingSound& player) {
        if (player.gameObject()->name() == soundId) player.StopPlaying();
        return true;
    });
}

bool SoundManager::CheckPlayingSound(const std::string& soundId) const {
    return GetAudioSourceById(soundId) != nullptr;
}

Engine::AudioSource* SoundManager::GetAudioSourceById(const std::string& soundId) const {
    Engine::AudioSource* found = nullptr;
    ForEachBusyPlayer([&](PlayingSound& player) {
        if (player.gameObject()->name() != soundId) return true;
        found = player.audioSource.Get();
        return found == nullptr;
    });
    return found;
}

int SoundManager::BusyCount() const {
    int busy = 0;
    ForEachBusyPlayer([&](PlayingSound&) {
        ++busy;
        return true;
    });
    return busy;
}

}  // namespace CoreSound
