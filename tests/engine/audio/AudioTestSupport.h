#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace AudioTest {

// Tests never sound through real speakers, and the mixer backend must open on any machine: SDL's
// dummy driver plays in real time into nowhere.
inline void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

// A fresh temporary folder, removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("pinaveli-audio-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return path / name;
    }

    std::filesystem::path path;
};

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

// Collects what the engine logs while it lives, keeping stderr quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        Engine::Log::SetQuiet(true);
        previous = Engine::Log::SetListener([this](Engine::LogLevel level, std::string_view message) {
            (level == Engine::LogLevel::Error ? errors : level == Engine::LogLevel::Warning ? warnings : infos)
                .emplace_back(message);
        });
    }
    ~LogCapture() {
        Engine::Log::SetListener(previous);
        Engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors, warnings, infos;

private:
    Engine::Log::Listener previous;
};

}  // namespace AudioTest
