#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

using AudioTest::MakeWav;
using Engine::AudioDevice;
using Testing::LogCapture;
using Testing::TempFolder;

// Every case runs on the silent backend and on the mixer (over SDL's dummy driver in test runs).
class ClipLoading : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        AudioTest::UseDummyDriver();
        device.Open(GetParam());
        ASSERT_EQ(device.IsSilent(), GetParam());
    }
    TempFolder folder;
    AudioDevice device;
};

TEST_P(ClipLoading, LengthComesFromTheDecodedSamples) {
    struct Case {
        int rate, channels, bits, frames;
        float seconds;
    };
    // Rates, channel counts and sample sizes that differ from the output's, so a length taken from
    // the converted bytes with the wrong frame size or rate shows up as a factor of 2 or more.
    const Case cases[] = {
        {44100, 1, 16, 22050, 0.5f}, {44100, 2, 16, 4410, 0.1f},   {22050, 1, 16, 22050, 1.0f},
        {11025, 2, 8, 5513, 0.5f},   {48000, 1, 16, 12000, 0.25f},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "clip" + std::to_string(index++);
        SCOPED_TRACE(name + ": " + std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " +
                     std::to_string(c.bits) + " bit");
        const auto clip = device.LoadClip(folder.Write(name + ".wav", MakeWav(c.rate, c.channels, c.bits, c.frames)));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, c.seconds, 0.005f);
        EXPECT_EQ(clip->name, name);
    }
}

TEST_P(ClipLoading, OggDecodesToItsFullLength) {
    // A quarter second of 440 Hz, Vorbis-encoded once and kept beside the tests.
    const auto clip =
        device.LoadClip(std::filesystem::path(PINAVELI_SOURCE_DIR) / "tests/engine/audio/fixtures/quarter.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.25f, 0.005f);
    EXPECT_EQ(clip->name, "quarter");
}

std::filesystem::path Quarter() {
    return std::filesystem::path(PINAVELI_SOURCE_DIR) / "tests/engine/audio/fixtures/quarter.ogg";
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_P(ClipLoading, BackgroundDecodeKnowsTheLengthAtOnceAndHandsTheSamplesOverLater) {
    const auto decoded = device.LoadClip(Quarter());
    const auto early = device.LoadClipAsync(Quarter());
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->length, decoded->length);
    EXPECT_EQ(early->name, "quarter");
    // Samples only change hands on this thread, so nothing can have arrived yet.
    EXPECT_FALSE(early->HasSamples());
    EXPECT_TRUE(device.IsDecoding());
    device.FinishDecodes();
    EXPECT_TRUE(early->HasSamples());
    EXPECT_FALSE(device.IsDecoding());

    // A WAV is cheap to decode on the spot, and has no stream length to read up front.
    const auto wav = device.LoadClipAsync(folder.Write("tick.wav", MakeWav(44100, 1, 16, 4410)));
    ASSERT_NE(wav, nullptr);
    EXPECT_TRUE(wav->HasSamples());
    EXPECT_FALSE(device.IsDecoding());
}

TEST_P(ClipLoading, BackgroundDecodeThatFailsLogsOneErrorNamingThePathAndStaysSilent) {
    // The headers that give the length are whole; the codec setup after them is broken, so the
    // stream only fails once the worker decodes it.
    std::string bytes = Bytes(Quarter());
    const std::size_t setup = bytes.find("\x05vorbis");
    ASSERT_NE(setup, std::string::npos);
    for (std::size_t i = setup + 7; i < setup + 40 && i < bytes.size(); ++i) bytes[i] = '\x5A';
    const auto path = folder.Write("broken.ogg", bytes);
    LogCapture log;
    const auto clip = device.LoadClipAsync(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.25f, 0.005f);
    EXPECT_TRUE(log.errors.empty());
    device.FinishDecodes();
    EXPECT_FALSE(clip->HasSamples());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(path.string()), std::string::npos) << log.errors[0];
}

TEST_P(ClipLoading, ClosingDuringABackgroundDecodeIsClean) {
    const auto clip = device.LoadClipAsync(Quarter());
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(device.Play(clip, true, 1.0f, 0.0f), AudioDevice::NO_VOICE);
    device.Close();
    EXPECT_FALSE(device.IsDecoding());
    EXPECT_FALSE(clip->HasSamples());
    // The device opens again and decodes as before; the decode left in flight here is settled by
    // the device's destructor.
    device.Open(GetParam());
    EXPECT_NE(device.LoadClipAsync(Quarter()), nullptr);
    EXPECT_TRUE(device.IsDecoding());
}

TEST_P(ClipLoading, BrokenFileGivesNullAndOneErrorNamingThePath) {
    const std::string wav = MakeWav(44100, 1, 16, 1000);
    struct Case {
        const char* file;
        std::optional<std::string> bytes;  // none: the file does not exist
    };
    const Case cases[] = {
        {"missing.wav", std::nullopt},
        {"garbage.wav", std::string("this is a text file that happens to end in .wav\n")},
        {"empty.ogg", std::string()},
        {"truncated.wav", wav.substr(0, 30)},
        {"fake.ogg", std::string("OggS") + std::string(200, '\x17')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = c.bytes ? folder.Write(c.file, *c.bytes) : folder.path / c.file;
        for (bool background : {false, true}) {
            SCOPED_TRACE(background ? "in the background" : "on the spot");
            LogCapture log;
            EXPECT_EQ(background ? device.LoadClipAsync(path) : device.LoadClip(path), nullptr);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(path.string()), std::string::npos) << log.errors[0];
            EXPECT_TRUE(log.warnings.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ClipLoading, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Mixer"; });

TEST(ClipLoadingClosed, ClosedDeviceRefusesWithOneErrorNamingThePath) {
    TempFolder folder;
    const auto path = folder.Write("ok.wav", MakeWav(44100, 1, 16, 100));
    AudioDevice device;
    LogCapture log;
    EXPECT_EQ(device.LoadClip(path), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(path.string()), std::string::npos);
}

TEST(AudioDeviceOpening, UnusableOutputFallsBackToSilenceWithOneWarning) {
    Testing::ScopedEnvironment environment;
    environment.Set("SDL_AUDIODRIVER", "no-such-sound-driver");
    TempFolder folder;
    {
        LogCapture log;
        AudioDevice device;
        device.Open(false);
        EXPECT_TRUE(device.IsOpen());
        EXPECT_TRUE(device.IsSilent());
        EXPECT_EQ(log.warnings.size(), 1u);
        EXPECT_TRUE(log.errors.empty());
        // Decoding survives the fallback, so clip lengths stay real.
        const auto clip = device.LoadClip(folder.Write("half.wav", MakeWav(22050, 1, 16, 11025)));
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->length, 0.5f, 0.005f);
    }
}

TEST(AudioDeviceOpening, OnlyTheFirstOpenDeviceIsCurrentAndDrivesTheOutput) {
    AudioTest::UseDummyDriver();
    AudioDevice first, second;
    first.Open(false);
    EXPECT_EQ(AudioDevice::Current(), &first);
    {
        LogCapture log;
        second.Open(false);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    EXPECT_TRUE(second.IsOpen());
    EXPECT_TRUE(second.IsSilent());
    EXPECT_EQ(AudioDevice::Current(), &first);
    first.Close();
    EXPECT_EQ(AudioDevice::Current(), nullptr);
}

}  // namespace
