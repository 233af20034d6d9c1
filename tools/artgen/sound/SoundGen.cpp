#include "tools/artgen/sound/SoundGen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/artgen/VorbisEncoder.h"
#include "tools/artgen/sound/Effects.h"
#include "tools/artgen/sound/Music.h"

namespace Artgen {
namespace {

using Sound::Samples;

struct ClipRecipe {
    const char* name;
    Samples (*make)();
};

// Every clip the game names; the looping ones are built seamless by their recipes.
constexpr ClipRecipe RECIPES[] = {
    {"BGM", Sound::MakeBackgroundMusic},
    {"UI", Sound::MakeUiTick},
    {"Close_UI", Sound::MakeCloseUi},
    {"Unlock", Sound::MakeUnlock},
    {"Water_drop", Sound::MakeWaterDrop},
    {"Star", Sound::MakeStar},
    {"Result", Sound::MakeResult},
    {"Photo", Sound::MakePhoto},
    {"Gem", Sound::MakeGem},
    {"Filing", Sound::MakeFilingLoop},
    {"Dry_nail", Sound::MakeDryNail},
    {"Drill", Sound::MakeDrillLoop},
    {"Done_step", Sound::MakeDoneStep},
    {"Coin_fly", Sound::MakeCoinFlyLoop},
    {"Powder_paint", Sound::MakePowderPaintLoop},
    {"Stencil_paint", Sound::MakeStencilPaintLoop},
};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A canonical 44-byte-header PCM WAV, mono, little-endian whatever the host.
std::vector<std::uint8_t> EncodeWav(const Samples& samples) {
    constexpr std::uint16_t CHANNELS = 1, BITS = 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * CHANNELS * BITS / 8);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, CHANNELS);
    PutU32(out, Sound::SAMPLE_RATE);
    PutU32(out, Sound::SAMPLE_RATE * CHANNELS * BITS / 8);
    PutU16(out, CHANNELS * BITS / 8);
    PutU16(out, BITS);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float x : samples) {
        const float clamped = std::clamp(x, -1.0f, 1.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

}  // namespace

bool GenerateSounds(const std::filesystem::path& resourcesRoot, std::string& error) {
    const std::filesystem::path folder = resourcesRoot / "Sounds";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the sound folder " + folder.string() + ": " + ec.message();
        return false;
    }
    for (const ClipRecipe& recipe : RECIPES) {
        const Samples samples = recipe.make();
        // Vorbis pays from a few tenths of a second on; its headers alone outweigh the shortest blips,
        // so every clip is written in whichever form is smaller.
        std::vector<std::uint8_t> bytes = EncodeVorbis(samples, Sound::SAMPLE_RATE);
        std::vector<std::uint8_t> wav = EncodeWav(samples);
        const bool ogg = !bytes.empty() && bytes.size() < wav.size();
        if (!ogg) bytes = std::move(wav);
        const std::string name = recipe.name;
        const std::filesystem::path file = folder / (name + (ogg ? ".ogg" : ".wav"));
        // The store looks for the WAV first, so one left from an earlier run would shadow the new clip.
        std::filesystem::remove(folder / (name + (ogg ? ".wav" : ".ogg")), ec);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        if (!stream) {
            error = "cannot write the sound clip " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace Artgen
