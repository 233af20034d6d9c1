/*
 * Checks the sound manager's pool of players: when a sound gets a player, when it gives it back,
 * and what the sound and music switches, a delay or a return from the background do to it. Each
 * test writes short silent WAV files to a temporary folder, points the resource store there and
 * builds a pool of three players. Time moves only through the fixture's Step, which advances the
 * engine and then the audio device, so clips end after a known number of frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/database/DataBaseManager.h"
#include "core/sound/PlayingSound.h"
#include "core/sound/SoundManager.h"
#include "engine/assets/ResourceStore.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/time/Time.h"
#include "tests/support/CoreHarness.h"
#include "tests/support/TempFolder.h"

namespace CoreSound {
namespace {

namespace fs = std::filesystem;

// Samples per second. With two bytes per mono sample, one second takes 44100 bytes.
constexpr int RATE = 22050;

// A mono 16-bit WAV of `seconds` of silence: the device reads its length from the file.
void WriteWav(const fs::path& file, float seconds) {
    // The fraction is dropped: 0.25 s gives 5512 frames, a hair under a quarter second, which is
    // why lengths are compared with a tolerance.
    const auto frames = static_cast<std::uint32_t>(seconds * RATE);
    std::string out;
    // WAV numbers are stored low byte first, whatever the machine. 22050 is 0x5622, so u32 writes
    // 22 56 00 00.
    auto u16 = [&](std::uint32_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    // In order: format block size, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16), u16(1), u16(1), u32(RATE), u32(RATE * 2), u16(2), u16(16);
    out += "data";
    u32(frames * 2);
    out.append(frames * 2, '\0');
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << out;
}

class SoundManagerTest : public testing::Test {
protected:
    // Small enough for a test to fill the whole pool.
    static constexpr int POOL = 3;

    void SetUp() override {
        WriteWav(root / "Sounds/UI.wav", 0.25f);
        WriteWav(root / "Sounds/Filing.wav", 0.5f);
        WriteWav(root / "Sounds/BGM.wav", 2.0f);
        // The root is set before any sound is asked for, so clips are looked up among the files
        // just written.
        Engine::ResourceStore::SetRoot(root.path);
        device.Open(true);

        db = Engine::GameObject::Create("DataBaseManager")->AddComponent<DataCore::DataBaseManager>(*store);
        sound = Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        sound->BuildPool(POOL);
    }
    // Runs before the fixture's members are destroyed, so the engine's objects are reset while the
    // store given to the database still exists.
    void TearDown() override {
        Engine::ResetEngineState();
        Engine::AppEvents::Reset();
        device.Close();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            harness.Step();
            // The device is moved by the same unscaled frame time as the engine, so clips keep
            // running even if the game's time is stopped. Sixty steps make one second.
            device.Update(Engine::Time::unscaledDeltaTime());
        }
    }

    Testing::CoreHarness harness;
    Engine::AudioDevice device;
    std::unique_ptr<Engine::PreferenceStore> store = Engine::PreferenceStore::InMemory();
    Testing::TempFolder root{"sound"};
    DataCore::DataBaseManager* db = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, AnEffectPlaysOnAFreePlayerAndReturnsItToThePoolWhenDone) {
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_NEAR(sound->Play("UI", false, 1, -1), 0.25f, 0.01f);
    EXPECT_EQ(sound->BusyCount(), 1);
    EXPECT_TRUE(sound->CheckPlayingSound("UI"));
    // With an empty pool, the first sound is expected on the first child.
    Engine::Transform* first = sound->poolTrans->GetChild(0);
    EXPECT_EQ(first->gameObject()->name(), "UI") << "a busy player carries its sound's name";

    Step(30);  // half a second: the quarter-second clip has ended
    EXPECT_EQ(sound->BusyCount(), 0);
    EXPECT_FALSE(sound->CheckPlayingSound("UI"));
}

TEST_F(SoundManagerTest, TheSwitchesGateEffectsAndMusicSeparately) {
    struct Case {
        int soundStatus, musicStatus;
        bool effectPlays, musicPlays;
    };
    // All four switch combinations, so neither switch can be standing in for the other.
    const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundStatus << " music " << c.musicStatus);
        // Clears the previous case's sounds first, so the busy count below belongs to this case
        // alone: sound on and music off must give 1 + 0 = 1.
        sound->StopAllSound("");
        db->SetSoundStatus(c.soundStatus);
        db->SetMusicStatus(c.musicStatus);
        EXPECT_EQ(sound->Play("UI", false, 1, -1) > 0, c.effectPlays);
        EXPECT_EQ(sound->CheckPlayingSound("UI"), c.effectPlays);
        EXPECT_EQ(sound->PlayMusic("BGM", true, 1, -1) > 0, c.musicPlays);
        EXPECT_EQ(sound->CheckPlayingSound("BGM"), c.musicPlays);
        EXPECT_EQ(sound->BusyCount(), int(c.effectPlays) + int(c.musicPlays));
    }
}

TEST_F(SoundManagerTest, AFullPoolRefusesTheNextSoundAndStopsNothing) {
    // Loops fill the pool because they do not end by themselves and free a player midway.
    for (int i = 0; i < POOL; ++i) ASSERT_GT(sound->Play("Filing", true, 1, -1), 0) << i;
    EXPECT_EQ(sound->Play("UI", false, 1, -1), 0);
    EXPECT_EQ(sound->PlayMusic("BGM", true, 1, -1), 0);
    EXPECT_EQ(sound->BusyCount(), POOL);
    EXPECT_FALSE(sound->CheckPlayingSound("UI"));
    // One second is twice the length of the Filing clip, so a player that did not loop would be
    // free by now.
    Step(60);
    EXPECT_EQ(sound->BusyCount(), POOL) << "loops stay busy until stopped";
    for (int i = 0; i < POOL; ++i) {
        auto* source = sound->poolTrans->GetChild(i)->gameObject()->GetComponent<Engine::AudioSource>();
        // The busy count alone would not show that a source had gone silent, so each one is asked.
        EXPECT_TRUE(source->isPlaying()) << "player " << i;
    }
}

TEST_F(SoundManagerTest, StoppingByNameFreesEveryPlayerOfThatName) {
    sound->Play("UI", false, 1, -1);
    sound->Play("UI", false, 1, -1);
    EXPECT_EQ(sound->BusyCount(), 2) << "the same sound twice takes two players";
    sound->StopSound("UI");
    EXPECT_EQ(sound->BusyCount(), 0);

    sound->Play("Filing", true, 1, -1);
    // A second of playing, past the clip's half second, tells a loop from a single play.
    Step(60);
    EXPECT_TRUE(sound->CheckPlayingSound("Filing")) << "a loop keeps playing";
    ASSERT_NE(sound->GetAudioSourceById("Filing"), nullptr);
    EXPECT_TRUE(sound->GetAudioSourceById("Filing")->loop());
    sound->StopSound("Filing");
    EXPECT_FALSE(sound->CheckPlayingSound("Filing"));
    EXPECT_EQ(sound->GetAudioSourceById("Filing"), nullptr);
}

TEST_F(SoundManagerTest, StopAllSoundSparesTheExceptionOnly) {
    // The music starts first and the effects after it, so sparing it cannot be a matter of
    // stopping all but the latest.
    sound->PlayMusic("BGM", true, 1, -1);
    sound->Play("Filing", true, 1, -1);
    sound->Play("UI", false, 1, -1);
    sound->StopAllSound("BGM");
    EXPECT_EQ(sound->BusyCount(), 1);
    EXPECT_TRUE(sound->CheckPlayingSound("BGM"));
    sound->StopAllSound("");
    EXPECT_EQ(sound->BusyCount(), 0);
}

TEST_F(SoundManagerTest, ASoundWithNoClipPlaysNothing) {
    // A missing clip returns 0, as a refused sound does, and must not take a player.
    EXPECT_EQ(sound->Play("Nonexistent", false, 1, -1), 0);
    EXPECT_EQ(sound->BusyCount(), 0);
}

TEST_F(SoundManagerTest, ADelayedSoundHoldsItsPlayerThroughTheDelay) {
    // The returned length is the clip's alone: 0.25 s, not the 0.75 s that the player stays busy.
    EXPECT_NEAR(sound->Play("UI", false, 1, 0.5f), 0.25f, 0.01f);
    Step(36);  // 0.6 s: inside the delay plus the clip
    EXPECT_TRUE(sound->CheckPlayingSound("UI"));
    Step(24);  // 1.0 s: past 0.5 + 0.25
    EXPECT_FALSE(sound->CheckPlayingSound("UI"));
}

TEST_F(SoundManagerTest, ComingBackFromTheBackgroundRestartsTheMusicWhenItIsOn) {
    sound->PlayMusic("BGM", true, 1, -1);
    Step();
    Engine::AppEvents::RaisePause(true);
    Step(2);
    EXPECT_TRUE(sound->CheckPlayingSound("BGM")) << "going to the background changes nothing";

    // The switch only gates new sounds: the music still plays until the return restarts it.
    db->SetMusicStatus(0);
    // No step is taken before the next check, which is how it sees that the music has not been
    // stopped yet.
    Engine::AppEvents::RaisePause(false);
    EXPECT_TRUE(sound->CheckPlayingSound("BGM")) << "the restart waits a frame";
    Step(2);
    EXPECT_FALSE(sound->CheckPlayingSound("BGM")) << "stopped, and not played again with music off";

    db->SetMusicStatus(1);
    // The music is silent at this point, so the return has to start it by itself; the test does
    // not call PlayMusic again.
    Engine::AppEvents::RaisePause(true);
    Engine::AppEvents::RaisePause(false);
    Step(2);
    EXPECT_TRUE(sound->CheckPlayingSound("BGM"));
    EXPECT_EQ(sound->BusyCount(), 1) << "restarted, not doubled";
}

}  // namespace
}  // namespace CoreSound
