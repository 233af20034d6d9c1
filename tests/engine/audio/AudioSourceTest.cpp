/*
 * Checks when an AudioSource counts as playing, on a silent device driven by simulated frames.
 * Step advances the engine and then hands that frame's unscaled time to the device, so clips end
 * by frame count and not by the wall clock.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/CoreHarness.h"

using namespace Engine;

namespace {
struct AudioSourceTest : ::testing::Test {
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device.Open(true);
    }
    void TearDown() override { device.Close(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The harness goes first, so that the device is given the time of the frame just run.
            harness.Step();
            device.Update(Time::unscaledDeltaTime());
        }
    }
    Testing::CoreHarness harness;
    AudioDevice device;
};
}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthAndStopsWhenItsObjectIsHidden) {
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>("Beep", 0.5f));
    source->Play();
    Step(15);
    EXPECT_TRUE(source->isPlaying());
    // 15 frames must stay within the 0.5 s clip and 45 must pass it, which holds for frames
    // between about 0.011 and 0.033 s.
    Step(30);
    EXPECT_FALSE(source->isPlaying()) << "a one-shot ends after its length";

    source->SetLoop(true);
    source->PlayDelayed(0.1f);
    Step(60);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "a hidden object keeps no loop going";
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    auto* source = GameObject::Create("Mute")->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}
