#pragma once
#include <memory>
#include <string>

namespace Engine {

// A decoded sound, shared by every voice that plays it. Clips come from AudioDevice::LoadClip; a
// clip built by hand with no samples is a silent stand-in of the given length (tests use them); a
// clip from AudioDevice::LoadClipAsync has no samples until the device hands them over.
class AudioClip {
public:
    // Samples in the output device's format, released with their own deleter; opaque here so the
    // mixer's headers stay out of the engine's public headers.
    using Samples = std::unique_ptr<void, void (*)(void*)>;

    AudioClip(std::string name, float length);
    AudioClip(std::string name, float length, Samples samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;  // the file name without folder and extension
    const float length;      // seconds of sound

    bool HasSamples() const { return samples != nullptr; }

private:
    friend class AudioDevice;
    void* SamplesHandle() const { return samples.get(); }

    Samples samples;
};

}  // namespace Engine
