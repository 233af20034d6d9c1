#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace Engine {
namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_CHUNK = 1024;  // ~23 ms: short enough that a tap and its tick feel as one
// Nobody hears the silent backend, and SDL's close sleeps out two buffers of "drain" on the device
// thread before it lets go: with the speakers' buffer that was ~70 ms of every headless run's exit,
// about half of a start-and-quit. A short buffer makes the close nearly free; its thread wakes more
// often, but it only mixes silence.
constexpr int SILENT_CHUNK = 128;
// A stopped loop fades for a moment instead of being cut mid-wave, which would click.
constexpr int STOP_FADE_MS = 20;

AudioDevice* current = nullptr;

void FreeChunk(void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); }

// Two Ogg decodes at once (the music on its worker, an effect on the main thread) now and then
// fail inside SDL_mixer with "Unrecognized audio format": about one start in thirty when both are
// the process's first, and still now and then later, on a loaded machine, even after a first decode
// had gone through alone and one failed decode had been tried again. The mixer's decoders are not
// safe to run side by side, so every decode takes its turn; a decode that failed is tried once
// more before it counts as failed, and a broken file still fails (and is reported) as before. The
// clips are short: the music, the longest, decodes in a few tens of milliseconds on its worker,
// under the loading screen or when it is switched back on.
std::mutex decodeTurns;
// How many more times a sound the worker could not decode is read and decoded again.
constexpr int DECODE_RETRIES = 3;

Mix_Chunk* LoadChunk(const std::vector<std::uint8_t>& bytes) {
    const auto decode = [&bytes] {
        return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    };
    std::lock_guard lock(decodeTurns);
    Mix_Chunk* chunk = decode();
    if (!chunk) chunk = decode();
    return chunk;
}

float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

float SecondsOf(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const double frameBytes = static_cast<double>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    if (frequency <= 0 || frameBytes <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(bytes) / (frequency * frameBytes));
}

struct OggStream {
    int rate = 0;
    std::uint64_t frames = 0;
};

std::uint64_t LittleEndian(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

// The rate and length of a Vorbis stream without decoding it: the rate is in the identification
// header at the front, and the last page's granule position counts every sample frame of the stream.
// Anything unexpected reads as "unknown", and the caller decodes the usual way.
std::optional<OggStream> ReadOggStream(const std::vector<std::uint8_t>& file) {
    constexpr std::size_t PAGE_HEADER = 27;
    if (file.size() < PAGE_HEADER || std::memcmp(file.data(), "OggS", 4) != 0) return std::nullopt;
    const std::size_t packet = PAGE_HEADER + file[26];
    if (packet + 16 > file.size() || std::memcmp(&file[packet], "\x01vorbis", 7) != 0) return std::nullopt;
    OggStream stream;
    stream.rate = static_cast<int>(LittleEndian(&file[packet + 12], 4));
    for (std::size_t at = file.size() - PAGE_HEADER + 1; at-- > 0;) {
        if (std::memcmp(&file[at], "OggS", 4) != 0 || file[at + 4] != 0) continue;
        const std::uint64_t granule = LittleEndian(&file[at + 6], 8);
        if (granule == ~std::uint64_t{0}) continue;  // no packet ends on this page
        stream.frames = granule;
        break;
    }
    if (stream.rate <= 0 || stream.frames == 0 || stream.frames > UINT32_MAX / 16) return std::nullopt;
    return stream;
}

}  // namespace

AudioDevice::~AudioDevice() { Close(); }

AudioDevice* AudioDevice::Current() { return current; }

void AudioDevice::Open(bool silent) {
    Close();
    open = true;
    if (current != nullptr) {
        Log::Error("AudioDevice: another audio device is already open; this one stays silent");
        return;
    }
    current = this;
    std::string failure;
    if (!silent) {
        if (StartMixer(nullptr, failure)) {
            output = true;
            return;
        }
        Log::Warning("AudioDevice: cannot open the sound output (" + failure + "); sounds stay silent");
    }
    // The silent backend still wants clips decoded as a real device would hold them, so it opens
    // the mixer on SDL's dummy driver. Should even that fail, SDL alone still reads WAV lengths.
    StartMixer("dummy", failure);
}

bool AudioDevice::StartMixer(const char* driver, std::string& failure) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        std::optional<std::string> previous;
        if (driver != nullptr) {
            if (const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER)) previous = hint;
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        const int result = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver != nullptr) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (previous) SDL_SetHint(SDL_HINT_AUDIODRIVER, previous->c_str());
        }
        if (result != 0) {
            failure = SDL_GetError();
            return false;
        }
        ownsAudioSystem = true;
    }
    const int chunk = driver != nullptr ? SILENT_CHUNK : OUTPUT_CHUNK;
    if (Mix_OpenAudio(OUTPUT_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, chunk) != 0) {
        failure = Mix_GetError();
        if (ownsAudioSystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSystem = false;
        return false;
    }
    ownsMixer = true;
    // OGG support is optional on some systems; WAV never needs it.
    codecFlags = Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(MAX_VOICES);
    return true;
}

void AudioDevice::StopMixer() {
    if (ownsMixer) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        if (codecFlags != 0) Mix_Quit();
    }
    if (ownsAudioSystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsMixer = ownsAudioSystem = false;
    codecFlags = 0;
}

void AudioDevice::Close() {
    if (!open) return;
    // A worker still decoding reads the mixer's format, so it finishes before the mixer closes; its
    // samples are dropped with the voices that wanted them.
    decodes.clear();
    voices.clear();
    StopMixer();
    if (current == this) current = nullptr;
    open = output = paused = false;
}

std::shared_ptr<AudioClip> AudioDevice::LoadClip(const std::filesystem::path& path) {
    const std::string where = path.string();
    if (!open) {
        Log::Error("AudioDevice: cannot load the sound clip " + where + ": the audio device is not open");
        return nullptr;
    }
    std::vector<std::uint8_t> file;
    if (const FileRead::Result read = FileRead::Bytes(path, FileRead::SOUND_LIMIT, file); !read.Ok()) {
        Log::Error(read.status == FileRead::Status::Missing ? "AudioDevice: sound clip not found: " + where
                                                            : "AudioDevice: " + read.error);
        return nullptr;
    }
    auto fileStream = [&file] { return SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())); };
    const std::string name = path.stem().string();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        Mix_Chunk* chunk = LoadChunk(file);
        if (chunk == nullptr) {
            Log::Error("AudioDevice: cannot decode the sound clip " + where + ": " + Mix_GetError());
            return nullptr;
        }
        const float length = SecondsOf(chunk->alen, frequency, format, channels);
        return std::make_shared<AudioClip>(name, length, AudioClip::Samples(chunk, FreeChunk));
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(fileStream(), 1, &spec, &buffer, &bytes) == nullptr) {
        Log::Error("AudioDevice: cannot decode the sound clip " + where + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    return std::make_shared<AudioClip>(name, SecondsOf(bytes, spec.freq, spec.format, spec.channels));
}

std::shared_ptr<AudioClip> AudioDevice::LoadClipAsync(const std::filesystem::path& path) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!open || Mix_QuerySpec(&frequency, &format, &channels) == 0) return LoadClip(path);
    std::vector<std::uint8_t> file;
    if (!FileRead::Bytes(path, FileRead::SOUND_LIMIT, file).Ok()) return LoadClip(path);
    const std::optional<OggStream> stream = ReadOggStream(file);
    // At another rate the mixer resamples, and its frame count is only known after the decode.
    if (!stream || stream->rate != frequency) return LoadClip(path);
    const auto frameBytes = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
    const float length = SecondsOf(static_cast<Uint32>(stream->frames) * frameBytes, frequency, format, channels);
    auto clip = std::make_shared<AudioClip>(path.stem().string(), length);
    Decode decode{clip, path.string(), {}};
    // The worker owns the file bytes and its result; nothing else is shared until the hand-over.
    decode.result = std::async(std::launch::async, [bytes = std::move(file), path] {
        Decoded decoded;
        Mix_Chunk* chunk = LoadChunk(bytes);
        // A sound the mixer would not take from bytes that read as a whole Ogg stream is asked for
        // again, read afresh, after a pause: under a fully loaded machine a start failed so now and
        // then, and alone on the worker a wait costs no frame.
        for (int attempt = 1; chunk == nullptr && attempt <= DECODE_RETRIES; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
            std::vector<std::uint8_t> again;
            if (!FileRead::Bytes(path, FileRead::SOUND_LIMIT, again).Ok() || !ReadOggStream(again)) break;
            chunk = LoadChunk(again);
        }
        if (chunk != nullptr) {
            decoded.bytes = chunk->alen;
            decoded.samples = AudioClip::Samples(chunk, FreeChunk);
        } else {
            decoded.error = Mix_GetError();  // SDL keeps errors per thread
        }
        // SDL only tidies the per-thread error store of threads it made itself.
        SDL_TLSCleanup();
        return decoded;
    });
    decodes.push_back(std::move(decode));
    return clip;
}

void AudioDevice::FinishDecodes() {
    for (Decode& decode : decodes) HandOver(decode);
    decodes.clear();
}

void AudioDevice::HandOver(Decode& decode) {
    Decoded decoded = decode.result.get();
    if (!decoded.samples) {
        Log::Error("AudioDevice: cannot decode the sound clip " + decode.where + ": " + decoded.error);
        return;
    }
    decode.clip->samples = std::move(decoded.samples);
    if (!output) return;
    for (Voice& voice : voices) {
        if (voice.clip != decode.clip || voice.channel >= 0) continue;
        voice.channel = FreeChannel();
        if (voice.started) StartLate(voice);
    }
}

// Starts a voice whose clock ran on while its samples were decoding, from where the clock is now: a
// one-shot plays what is left of it, a loop plays on from there and wraps to its beginning.
void AudioDevice::StartLate(Voice& voice) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const auto* whole = static_cast<Mix_Chunk*>(voice.clip->SamplesHandle());
    const Uint32 frameBytes = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
    const Uint32 frames = frameBytes == 0 ? 0 : whole->alen / frameBytes;
    double offset = voice.elapsed - voice.delay;
    if (voice.loop && voice.clip->length > 0) offset = std::fmod(offset, static_cast<double>(voice.clip->length));
    const auto skip = static_cast<Uint32>(std::max(0.0, std::floor(offset * frequency)));
    if (frames == 0 || skip >= frames) {
        voice.channel = -1;  // a one-shot that is already over; Update retires it
        return;
    }
    const Uint32 skipBytes = skip * frameBytes;
    Mix_Chunk* late = nullptr;
    if (voice.loop) {
        auto* rotated = static_cast<Uint8*>(SDL_malloc(whole->alen));
        if (rotated == nullptr) {
            voice.channel = -1;
            return;
        }
        std::memcpy(rotated, whole->abuf + skipBytes, whole->alen - skipBytes);
        std::memcpy(rotated + (whole->alen - skipBytes), whole->abuf, skipBytes);
        late = Mix_QuickLoad_RAW(rotated, whole->alen);
        if (late != nullptr)
            late->allocated = 1;  // the mixer frees the copy with the chunk
        else
            SDL_free(rotated);
    } else {
        late = Mix_QuickLoad_RAW(whole->abuf + skipBytes, whole->alen - skipBytes);
    }
    if (late == nullptr) {
        voice.channel = -1;
        return;
    }
    voice.lateSamples = AudioClip::Samples(late, FreeChunk);
    voice.started = false;
    Start(voice);
    if (voice.channel >= 0) voice.heardFrom = static_cast<float>(skip) / static_cast<float>(frequency);
}

float AudioDevice::HeardFrom(int voice) const {
    const Voice* found = Find(voice);
    return found ? found->heardFrom : -1.0f;
}

int AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, float delaySeconds) {
    if (!open || clip == nullptr) return NO_VOICE;
    if (static_cast<int>(voices.size()) >= MAX_VOICES) {
        Log::Warning("AudioDevice: all " + std::to_string(MAX_VOICES) + " voices are busy; " + clip->name +
                     " is not played");
        return NO_VOICE;
    }
    Voice voice;
    voice.id = nextVoiceId;
    nextVoiceId = nextVoiceId == INT_MAX ? 1 : nextVoiceId + 1;
    voice.clip = clip;
    voice.loop = loop;
    voice.volume = Clamp01(volume);
    voice.delay = std::isfinite(delaySeconds) ? std::max(0.0f, delaySeconds) : 0.0f;
    if (output && clip->HasSamples()) voice.channel = FreeChannel();
    voices.push_back(std::move(voice));
    if (voices.back().delay <= 0.0) Start(voices.back());
    return voices.back().id;
}

int AudioDevice::FreeChannel() const {
    // Prefer a channel that has gone quiet over one still ringing out a finished voice's tail.
    int fallback = -1;
    for (int channel = 0; channel < MAX_VOICES; ++channel) {
        const bool owned =
            std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.channel == channel; });
        if (owned) continue;
        if (Mix_Playing(channel) == 0) return channel;
        if (fallback < 0) fallback = channel;
    }
    return fallback;
}

void AudioDevice::Start(Voice& voice) {
    voice.started = true;
    if (voice.channel < 0) return;
    auto* chunk = static_cast<Mix_Chunk*>(voice.lateSamples ? voice.lateSamples.get() : voice.clip->SamplesHandle());
    ApplyVolume(voice);
    if (Mix_PlayChannel(voice.channel, chunk, voice.loop ? -1 : 0) < 0) {
        // The voice keeps its clock, so the game sees the same timing; it just is not heard.
        Log::Warning("AudioDevice: cannot play " + voice.clip->name + ": " + Mix_GetError());
        voice.channel = -1;
        return;
    }
    ApplyVolume(voice);  // a fade on this channel may have touched the volume in between
    if (paused) Mix_Pause(voice.channel);
    if (!voice.lateSamples) voice.heardFrom = 0.0f;
}

void AudioDevice::Silence(Voice& voice) {
    if (voice.started && voice.channel >= 0) {
        // A paused channel is already quiet, and a fade would wait for the resume.
        if (paused)
            Mix_HaltChannel(voice.channel);
        else
            Mix_FadeOutChannel(voice.channel, STOP_FADE_MS);
    }
    voice.channel = -1;
}

void AudioDevice::ApplyVolume(const Voice& voice) const {
    if (voice.channel < 0) return;
    const float level = muted ? 0.0f : voice.volume * masterVolume;
    Mix_Volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

AudioDevice::Voice* AudioDevice::Find(int voice) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == voice; });
    return it == voices.end() ? nullptr : &*it;
}

const AudioDevice::Voice* AudioDevice::Find(int voice) const { return const_cast<AudioDevice*>(this)->Find(voice); }

void AudioDevice::Stop(int voice) {
    auto it = std::find_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == voice; });
    if (it == voices.end()) return;
    Silence(*it);
    voices.erase(it);
}

void AudioDevice::StopAll() {
    for (Voice& voice : voices) Silence(voice);
    voices.clear();
}

bool AudioDevice::IsPlaying(int voice) const { return voice != NO_VOICE && Find(voice) != nullptr; }

void AudioDevice::SetVolume(int voice, float volume) {
    if (Voice* found = Find(voice)) {
        found->volume = Clamp01(volume);
        if (found->started) ApplyVolume(*found);
    }
}

void AudioDevice::Update(float unscaledDeltaSeconds) {
    if (!open || paused) return;
    const double step = std::isfinite(unscaledDeltaSeconds) ? std::max(0.0f, unscaledDeltaSeconds) : 0.0;
    for (Voice& voice : voices) {
        voice.elapsed += step;
        if (!voice.started && voice.elapsed >= voice.delay) Start(voice);
    }
    // Samples that have arrived are handed over here, on the frame loop's thread, once a frame.
    std::erase_if(decodes, [this](Decode& decode) {
        if (decode.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        HandOver(decode);
        return true;
    });
    // A finished one-shot leaves its channel to ring out the last few milliseconds the mixer still
    // holds; FreeChannel hands that channel out last.
    std::erase_if(voices, [](const Voice& v) {
        return v.started && !v.loop && v.elapsed >= v.delay + static_cast<double>(v.clip->length);
    });
}

void AudioDevice::SetMasterVolume(float volume) {
    masterVolume = Clamp01(volume);
    for (const Voice& voice : voices)
        if (voice.started) ApplyVolume(voice);
}

void AudioDevice::SetMuted(bool mute) {
    muted = mute;
    for (const Voice& voice : voices)
        if (voice.started) ApplyVolume(voice);
}

void AudioDevice::SetPaused(bool pause) {
    if (!open || pause == paused) return;
    paused = pause;
    if (!output) return;
    for (const Voice& voice : voices) {
        if (!voice.started || voice.channel < 0) continue;
        if (paused)
            Mix_Pause(voice.channel);
        else
            Mix_Resume(voice.channel);
    }
}

}  // namespace Engine
