#pragma once
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// The process's sound output and its voices.
//
// A voice is one clip playing: Play hands back its id, and the id stays valid until the voice ends
// (a one-shot once its delay plus the clip's length has passed, a loop when it is stopped); ids are
// never reused, so a stale id simply reads as "not playing". Voice clocks run on the unscaled frame
// time handed to Update, in both backends, so "is it still playing" follows the same rule whether
// sound reaches the speakers or not, and a headless run on a virtual clock is fully deterministic.
//
// Two backends: real output through the mixer, or silent (headless runs, or whenever the real output
// cannot be opened: one log line, then silence, never a failure). The silent backend still decodes
// clips, so their lengths are real.
class AudioDevice {
public:
    static constexpr int NO_VOICE = 0;
    // Voices that can sound at once; Play refuses more with a warning.
    static constexpr int MAX_VOICES = 32;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output; `silent` asks for the silent backend. Opening an open device reopens it.
    void Open(bool silent);
    void Close();
    bool IsOpen() const { return open; }
    bool IsSilent() const { return !output; }

    // The open device of the process (null when none): how components reach the sound output.
    static AudioDevice* Current();

    // Decodes a WAV or OGG file. Null, with one logged error naming the path, when the file is
    // missing or cannot be decoded. The clip's name is the file name without its extension.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path);
    // Like LoadClip, but an OGG file at the output's rate is decoded on a worker thread: the clip
    // comes back at once with its exact length (read from the stream's headers) and its samples
    // arrive at a later Update. Voices on it keep their clocks meanwhile and start sounding where
    // their clocks have got to. A decode that fails later logs one error naming the path and
    // leaves the clip silent. Anything else is loaded as LoadClip does.
    std::shared_ptr<AudioClip> LoadClipAsync(const std::filesystem::path& path);
    // Waits for the decodes in flight and hands their samples over (tests, and anyone who must
    // hear a clip from its first sample).
    void FinishDecodes();
    bool IsDecoding() const { return !decodes.empty(); }
    // Where in its clip the voice began to reach the speakers, in seconds; negative while it does
    // not (silent backend, delay still running, samples still decoding).
    float HeardFrom(int voice) const;

    // Starts `clip` after delaySeconds (0 or less: at once) at volume 0..1. Returns the voice id,
    // or NO_VOICE when nothing will play (no clip, device closed, every voice busy).
    int Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float delaySeconds);
    void Stop(int voice);
    void StopAll();
    // True from Play until the voice ends or is stopped, including while its delay runs.
    bool IsPlaying(int voice) const;
    void SetVolume(int voice, float volume);
    int PlayingCount() const { return static_cast<int>(voices.size()); }

    // Called once per frame by the frame loop with the unscaled frame time: runs the voice clocks,
    // starts delayed voices and retires finished one-shots.
    void Update(float unscaledDeltaSeconds);

    // Scales every voice (0..1); muting silences without stopping anything.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume; }
    void SetMuted(bool muted);
    bool IsMuted() const { return muted; }
    // While paused (the app in the background) the voices hold still and their clocks stop.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

private:
    struct Voice {
        int id = NO_VOICE;
        std::shared_ptr<AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        double delay = 0.0;
        double elapsed = 0.0;  // since Play, on the Update clock
        int channel = -1;      // mixer channel, -1 when nothing reaches the speakers
        bool started = false;
        float heardFrom = -1.0f;
        // A voice whose samples came late plays them from a copy that begins where its clock is.
        AudioClip::Samples lateSamples{nullptr, [](void*) {}};
    };

    // What a worker hands back: only the worker touches it until the future is ready.
    struct Decoded {
        AudioClip::Samples samples{nullptr, [](void*) {}};
        std::uint32_t bytes = 0;
        std::string error;
    };
    struct Decode {
        std::shared_ptr<AudioClip> clip;
        std::string where;
        std::future<Decoded> result;
    };

    bool StartMixer(const char* driver, std::string& failure);
    void StopMixer();
    void Start(Voice& voice);
    void HandOver(Decode& decode);
    void StartLate(Voice& voice);
    void Silence(Voice& voice);
    void ApplyVolume(const Voice& voice) const;
    int FreeChannel() const;
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    bool open = false;
    bool output = false;  // this device drives the speakers
    bool ownsMixer = false;
    bool ownsAudioSystem = false;
    int codecFlags = 0;
    float masterVolume = 1.0f;
    bool muted = false;
    bool paused = false;
    int nextVoiceId = 1;
    std::vector<Voice> voices;
    std::vector<Decode> decodes;
};

}  // namespace Engine
