#include <gtest/gtest.h>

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
        {44100, 1, 16, 22050, 0.5f}, {44100, 2, 16, 4410, 0.1f}, {22050, 1, 16, 22050, 1.0f},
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
    const auto clip = device.LoadClip(std::filesystem::path(PINAVELI_SOURCE_DIR) / "tests/engine/audio/fixtures/quarter.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.25f, 0.005f);
    EXPECT_EQ(clip->name, "quarter");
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
        LogCapture log;
        EXPECT_EQ(device.LoadClip(path), nullptr);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(path.string()), std::string::npos) << log.errors[0];
        EXPECT_TRUE(log.warnings.empty());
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
