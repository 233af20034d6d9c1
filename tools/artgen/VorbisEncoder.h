#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Artgen {

// Mono float samples in [-1, 1] as an Ogg Vorbis file, or empty when the encoder refuses. The last
// page's granule position is the exact sample count, so a decoder drops the encoder's padding and a
// loop decodes to exactly as many samples as it was built with: no gap or overlap at its seam. The
// stream serial number is fixed, so the bytes are the same on every run.
// quality is libvorbis's VBR scale; 0.4 keeps our synthesised sounds indistinguishable from the PCM
// at about a tenth of its size.
std::vector<std::uint8_t> EncodeVorbis(std::span<const float> samples, int sampleRate, float quality = 0.4f);

}  // namespace Artgen
