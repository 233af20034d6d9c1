/*
 * Checks how long voices count as playing, and from which point they are heard, on both backends
 * of AudioDevice. The fixture opens the backend picked by the test parameter, writes a half-second
 * WAV into a temporary folder and loads it as the clip the cases share. A case starts voices,
 * moves the device on with Update, directly or through Run, and then asks about the ids that Play
 * returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using AudioTest::MakeWav;
using Engine::AudioClip;
using Engine::AudioDevice;
using Testing::LogCapture;
using Testing::TempFolder;

constexpr float FRAME = 1.0f / 60.0f;  // the virtual frame of headless runs

// Voices follow the same clock rules whether the mixer plays them (over SDL's dummy driver in test
// runs) or the silent backend only times them, so every case runs on both.
class Voices : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // SDL picks its audio driver as audio starts up, so the variable has to be set before
        // Open.
        AudioTest::UseDummyDriver();
        device.Open(GetParam());
        // Without this check a machine where the mixer did not open could run the silent backend
        // twice and still pass.
        ASSERT_EQ(device.IsSilent(), GetParam());
        // 22050 frames at 44100 frames a second make exactly 0.5 s. A failed assertion here in
        // SetUp keeps the test body from running, so the cases can use the clip without checking
        // it.
        half = device.LoadClip(folder.Write("half.wav", MakeWav(44100, 1, 16, 22050)));
        ASSERT_NE(half, nullptr);
        ASSERT_NEAR(half->length, 0.5f, 1e-4f);
    }

    void Run(double seconds) {
        // Rounded to whole frames, since a product just under a whole number would lose a frame if
        // truncated: 0.25 s is 15 steps and 0.55 s is 33.
        for (long f = std::lround(seconds * 60.0); f > 0; --f) device.Update(FRAME);
    }

    // Members are destroyed in reverse order: the clip reference goes first, then the device, and
    // the folder with the WAV last.
    TempFolder folder;
    AudioDevice device;
    std::shared_ptr<AudioClip> half;  // 0.5 s
};

TEST_P(Voices, PlayingStateFollowsDelayLengthAndLoop) {
    struct Case {
        const char* what;
        bool loop;
        float delay;
        double after;
        bool playing;
    };
    const Case cases[] = {
        {"one-shot, half way", false, -1.0f, 0.25, true},
        {"one-shot, past its length", false, -1.0f, 0.55, false},
        {"one-shot with zero delay, past its length", false, 0.0f, 0.55, false},
        {"delayed one-shot, still waiting", false, 1.0f, 0.5, true},
        {"delayed one-shot, sounding", false, 1.0f, 1.4, true},
        {"delayed one-shot, past delay plus length", false, 1.0f, 1.55, false},
        {"loop, long past its length", true, -1.0f, 10.0, true},
        {"delayed loop, long past both", true, 2.0f, 10.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loops of an earlier case would still be playing and would spoil the count checked below.
        device.StopAll();
        // A delay of -1 and a delay of 0 both start at once. A positive delay adds to the life of
        // a one-shot: 1.0 s plus 0.5 s ends at 1.5 s, so it plays at 1.4 and is over at 1.55.
        const int voice = device.Play(half, c.loop, 1.0f, c.delay);
        ASSERT_NE(voice, AudioDevice::NO_VOICE);
        // A voice counts as playing from the moment Play returns, even while its delay is still
        // running.
        EXPECT_TRUE(device.IsPlaying(voice));
        Run(c.after);
        EXPECT_EQ(device.IsPlaying(voice), c.playing);
        EXPECT_EQ(device.PlayingCount(), c.playing ? 1 : 0);
    }
}

TEST_P(Voices, StopEndsOnlyThatVoice) {
    const int a = device.Play(half, true, 1.0f, -1.0f);
    const int b = device.Play(half, true, 1.0f, -1.0f);
    const int delayed = device.Play(half, false, 1.0f, 1.0f);
    device.Stop(a);
    device.Stop(delayed);  // stopped before it ever started
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_FALSE(device.IsPlaying(delayed));
    EXPECT_TRUE(device.IsPlaying(b));
    // 1.2 s falls between 1.0 and 1.5, when the delayed voice would be sounding had Stop failed to
    // cancel it.
    Run(1.2);
    EXPECT_FALSE(device.IsPlaying(delayed));
    EXPECT_TRUE(device.IsPlaying(b));
    device.Stop(a);  // stopping twice is harmless
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(b));
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_P(Voices, FinishedVoiceIdStaysStoppedWhenNewVoicesStart) {
    const int first = device.Play(half, false, 1.0f, -1.0f);
    // Long enough for the first voice to end by itself, so that the next Play could reuse whatever
    // it occupied. The old id must not come to mean the new voice.
    Run(0.6);
    const int second = device.Play(half, false, 1.0f, -1.0f);
    EXPECT_NE(first, second);
    EXPECT_FALSE(device.IsPlaying(first));
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_FALSE(device.IsPlaying(AudioDevice::NO_VOICE));
    EXPECT_EQ(device.Play(nullptr, false, 1.0f, -1.0f), AudioDevice::NO_VOICE);
}

TEST_P(Voices, HandMadeClipWithoutSamplesIsTimedLikeAnyOther) {
    const auto standIn = std::make_shared<AudioClip>("stand-in", 0.3f);
    // The clip has a length but no samples. Delay plus length is 0.5 s, so the voice still plays
    // after 27 frames (0.45 s) and is over after 33 (0.55 s).
    const int voice = device.Play(standIn, false, 1.0f, 0.2f);
    Run(0.45);
    EXPECT_TRUE(device.IsPlaying(voice));
    Run(0.1);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_P(Voices, VoiceOnAClipStillDecodingKeepsItsClockAndIsHeardFromWhereItHasGot) {
    const auto quarter = std::filesystem::path(PINAVELI_SOURCE_DIR) / "tests/engine/audio/fixtures/quarter.ogg";
    const auto decoded = device.LoadClip(quarter);  // 0.25 s
    ASSERT_NE(decoded, nullptr);
    struct Case {
        const char* what;
        bool loop;
        float delay, before;  // seconds on the voice's clock before the samples are handed over
        float after;          // more seconds once they are
        float heardFrom;      // negative: never reaches the speakers
    };
    const Case cases[] = {
        {"one-shot part way through", false, 0.0f, 0.1f, 0.0f, 0.1f},
        {"loop past its end wraps", true, 0.0f, 0.3f, 0.0f, 0.05f},
        {"delay still running starts at the beginning", false, 0.2f, 0.1f, 0.15f, 0.0f},
        {"one-shot already over", false, 0.0f, 0.3f, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto early = device.LoadClipAsync(quarter);
        ASSERT_NE(early, nullptr);
        const int voice = device.Play(early, c.loop, 1.0f, c.delay);
        // The twin plays the same file fully loaded, with the same loop and delay, and serves as
        // the reference for whether the early voice should still be playing.
        const int twin = device.Play(decoded, c.loop, 1.0f, c.delay);
        ASSERT_NE(voice, AudioDevice::NO_VOICE);
        // The hand-over may come inside this step or after it: either way after the clock has moved.
        device.Update(c.before);
        // From here on the samples are there, and the voice has to join in at the place its clock
        // has reached: a loop 0.3 s into a 0.25 s clip is heard from 0.05, while a one-shot that
        // far along is not heard at all.
        device.FinishDecodes();
        device.Update(c.after);
        EXPECT_EQ(device.IsPlaying(voice), device.IsPlaying(twin));
        // The silent backend sounds nothing, so it reports a negative position in all cases. The
        // mixer has to be right to within one sample at 44100 Hz.
        if (device.IsSilent())
            EXPECT_LT(device.HeardFrom(voice), 0.0f);
        else if (c.heardFrom < 0.0f)
            EXPECT_LT(device.HeardFrom(voice), 0.0f);
        else
            EXPECT_NEAR(device.HeardFrom(voice), c.heardFrom, 1.0f / 44100.0f);
        device.StopAll();
    }
}

TEST_P(Voices, VoicesAreBoundedAndStoppingFreesOne) {
    std::vector<int> loops;
    // Loops do not end by themselves, so the voices stay taken until one is stopped.
    for (int i = 0; i < AudioDevice::MAX_VOICES; ++i) loops.push_back(device.Play(half, true, 1.0f, -1.0f));
    for (int voice : loops) ASSERT_NE(voice, AudioDevice::NO_VOICE);
    {
        // The capture covers just the refused Play, so the single warning must come from it, and
        // it has to name the clip.
        LogCapture log;
        EXPECT_EQ(device.Play(half, false, 1.0f, -1.0f), AudioDevice::NO_VOICE);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("half"), std::string::npos);
    }
    for (int voice : loops) EXPECT_TRUE(device.IsPlaying(voice));
    device.Stop(loops[5]);
    EXPECT_NE(device.Play(half, false, 1.0f, -1.0f), AudioDevice::NO_VOICE);
}

TEST_P(Voices, PauseHoldsTheClocksAndMuteDoesNot) {
    const int held = device.Play(half, false, 1.0f, -1.0f);
    device.SetPaused(true);
    const int startedWhilePaused = device.Play(half, false, 1.0f, -1.0f);
    // Four times the clip's length: both voices would be long over if their clocks ran during the
    // pause.
    Run(2.0);
    EXPECT_TRUE(device.IsPlaying(held));
    EXPECT_TRUE(device.IsPlaying(startedWhilePaused));
    device.SetPaused(false);
    // Their full 0.5 s is still to come after the pause, for the voice started before it as well
    // as the one started during it.
    Run(0.55);
    EXPECT_FALSE(device.IsPlaying(held));
    EXPECT_FALSE(device.IsPlaying(startedWhilePaused));

    device.SetMuted(true);
    device.SetMasterVolume(0.25f);
    const int muted = device.Play(half, false, 1.0f, -1.0f);
    // 15 frames and then 18 more make 0.55 s in all, so the muted voice ends just when an audible
    // one would.
    Run(0.25);
    EXPECT_TRUE(device.IsPlaying(muted));
    Run(0.3);
    EXPECT_FALSE(device.IsPlaying(muted));
}

TEST_P(Voices, ClosingEndsEveryVoice) {
    const int loop = device.Play(half, true, 1.0f, -1.0f);
    device.Close();
    EXPECT_FALSE(device.IsPlaying(loop));
    // A closed device refuses to play instead of handing out an id.
    EXPECT_EQ(device.Play(half, true, 1.0f, -1.0f), AudioDevice::NO_VOICE);
    device.Open(GetParam());
    EXPECT_NE(device.Play(half, true, 1.0f, -1.0f), AudioDevice::NO_VOICE);  // clips outlive a reopen
}

// The parameter is the value passed to Open: true for the silent backend, false for the mixer.
INSTANTIATE_TEST_SUITE_P(Backends, Voices, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Mixer"; });

}  // namespace
