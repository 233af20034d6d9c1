#pragma once
#include <stdlib.h>

#include <cstdint>
#include <string>

namespace AudioTest {

// Tests never sound through real speakers, and the mixer backend must open on any machine: SDL's
// dummy driver plays in real time into nowhere.
inline void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

// The bytes of a PCM WAV file holding `frames` frames of a quiet square wave.
inline std::string MakeWav(int rate, int channels, int bits, int frames) {
    std::string out;
    auto u16 = [&](std::uint32_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(channels * bits / 8);
    const std::uint32_t dataBytes = frameBytes * static_cast<std::uint32_t>(frames);
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * frameBytes);
    u16(frameBytes);
    u16(static_cast<std::uint32_t>(bits));
    out += "data";
    u32(dataBytes);
    for (int f = 0; f < frames; ++f) {
        const bool high = (f / 50) % 2 == 0;
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                out += static_cast<char>(high ? 0x90 : 0x70);  // 8-bit WAV is unsigned around 128
            else
                u16(high ? 0x0800 : 0xF800);
        }
    }
    return out;
}

}  // namespace AudioTest
