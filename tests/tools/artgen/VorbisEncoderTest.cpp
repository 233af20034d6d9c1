#include "tools/artgen/VorbisEncoder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int RATE = 44100;

// A tone whose phase runs whole cycles over the buffer, as our loops are built, with a click at the
// head so a decoder that shifts the stream shows it.
std::vector<float> Loop(std::size_t count) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = 0.4f * static_cast<float>(std::sin(2.0 * 3.14159265358979 * 7.0 * static_cast<double>(i) /
                                                        static_cast<double>(count)));
    for (std::size_t i = 0; i < std::min<std::size_t>(count, 64); ++i) samples[i] += 0.4f;
    return samples;
}

// Decodes Ogg Vorbis bytes in memory with libvorbisfile; empty when it cannot open them.
std::vector<float> Decode(const std::vector<std::uint8_t>& bytes) {
    struct Reader {
        const std::vector<std::uint8_t>* bytes;
        std::size_t at = 0;
    } reader{&bytes};
    ov_callbacks callbacks{};
    callbacks.read_func = [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
        auto* r = static_cast<Reader*>(source);
        const std::size_t n = std::min(size * count, r->bytes->size() - r->at);
        std::copy_n(r->bytes->data() + r->at, n, static_cast<std::uint8_t*>(out));
        r->at += n;
        return n / size;
    };
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return {};
    std::vector<float> samples;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got <= 0) break;
        samples.insert(samples.end(), pcm[0], pcm[0] + got);
    }
    ov_clear(&file);
    return samples;
}

// Lengths around the encoder's block sizes and one like the music's, none a whole number of blocks:
// a decoder left with the encoder's padding or its priming comes out longer, and a loop would stutter.
TEST(VorbisEncoder, DecodesToExactlyTheSamplesItWasGivenInTheGameAndInPlace) {
    Testing::TempFolder folder;
    AudioTest::UseDummyDriver();
    Engine::AudioDevice device;
    device.Open(false);
    for (const std::size_t count : {std::size_t{1}, std::size_t{255}, std::size_t{2049}, std::size_t{RATE + 17},
                                    std::size_t{3 * RATE / 2 + 1001}}) {
        SCOPED_TRACE(std::to_string(count) + " samples");
        const std::vector<float> original = Loop(count);
        const std::vector<std::uint8_t> bytes = Artgen::EncodeVorbis(original, RATE);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Artgen::EncodeVorbis(original, RATE), bytes) << "the same sound must give the same file";

        const std::vector<float> decoded = Decode(bytes);
        ASSERT_EQ(decoded.size(), count);
        double error = 0.0, energy = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            error += (decoded[i] - original[i]) * (decoded[i] - original[i]);
            energy += original[i] * original[i];
        }
        // Lossy, but in place: a shift of even a few samples costs far more than this. (A lone sample
        // is all edge and says nothing here.)
        if (count > 1) {
            EXPECT_LT(error, 0.01 * energy);
        }

        const auto clip = device.LoadClip(
            folder.Write("clip" + std::to_string(count) + ".ogg", std::string(bytes.begin(), bytes.end())));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length * RATE, static_cast<double>(count), 0.5);
    }
}

TEST(VorbisEncoder, RefusesARateItCannotEncode) {
    const std::vector<float> samples = Loop(1000);
    for (const int rate : {0, -RATE}) EXPECT_TRUE(Artgen::EncodeVorbis(samples, rate).empty()) << rate;
}

}  // namespace
