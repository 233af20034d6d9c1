/*
 * Constructs clips either silent, holding a null handle whose deleter does nothing, or owning the
 * samples moved into them.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine {

AudioClip::AudioClip(std::string clipName, float clipLength)
    : name(std::move(clipName)), length(clipLength), samples(nullptr, [](void*) {}) {}

AudioClip::AudioClip(std::string clipName, float clipLength, Samples clipSamples)
    : name(std::move(clipName)), length(clipLength), samples(std::move(clipSamples)) {}

}  // namespace Engine
