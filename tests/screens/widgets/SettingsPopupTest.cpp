/*
 * Checks the settings popup's music and sound switches, and the connect button of the no-internet
 * dialog, inside a booted game. The switch test follows one tap all the way: stored state, popup,
 * button press, then the store, the screen view and the sounds playing, and finally the closing of
 * the popup. The dialog test swaps in its own Wi-Fi opener and counts its calls. Both reach the
 * game through shared instances, so they boot it first and stop if that failed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/sound/SoundManager.h"
#include "core/ui/ScreenView.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/widgets/NoInternetPopupController.h"
#include "screens/widgets/SettingsPopupController.h"
#include "screens/widgets/SwitchUIButtonController.h"
#include "tests/support/DecorationGame.h"

namespace {

using CoreSound::SoundManager;
using GameplayTest::BootedGame;

// Looks the popup up afresh on each call. It can be null until the popup has spawned, which is why
// the wait in the test checks it before touching backBtn.
CoreUI::SettingsPopupController* Popup() { return BootedGame::UI()->settingsPop.Get(); }

struct SwitchCase {
    const char* name;
    bool music;       // which switch is tapped
    bool startsOn;    // its stored state before the popup opens
    bool bgmAfter;    // the music is playing afterwards
    bool effectAfter;  // a looping effect started before the tap is playing afterwards
};

class SettingsSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Each switch stores its state at once and silences only its own kind of sound.
TEST_P(SettingsSwitches, StoreTheirStateAndLeaveTheOtherKindOfSoundAlone) {
    const SwitchCase c = GetParam();
    BootedGame game;
    ASSERT_TRUE(game.ok);
    DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    // The switch under test gets startsOn and the other is always on. For SoundOn (music false,
    // startsOn false) this stores sound 0 and music 1.
    db->SetSoundStatus(c.music || c.startsOn ? 1 : 0);
    db->SetMusicStatus(!c.music || c.startsOn ? 1 : 0);
    // Clears whatever the boot started, so the later checks hear only the sounds begun here or by
    // the tap.
    sound->StopAllSound();
    if (db->GetMusicStatus() == 1) sound->PlayMusic("BGM");
    // With the sound off the loop is never started, so SoundOn expects no effect afterwards:
    // switching on does not bring one up.
    if (db->GetSoundStatus() == 1) sound->Play("Result", true);

    BootedGame::UI()->SpawnSettingsPopup();
    ASSERT_TRUE(game.h().StepUntil([] { return Popup() && Popup()->backBtn->interactable(); }, 60));
    CoreUI::SwitchUIButtonController* tapped = c.music ? Popup()->musicSwitch : Popup()->soundSwitch;
    EXPECT_EQ(tapped->isOn, c.startsOn) << "the popup shows the stored state";

    // No frame is stepped between the press and the checks that follow, so switch, store, view and
    // sounds must all change within the press.
    tapped->gameObject()->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(tapped->isOn, !c.startsOn);
    EXPECT_EQ(c.music ? db->GetMusicStatus() : db->GetSoundStatus(), c.startsOn ? 0 : 1);
    const std::optional<CoreUI::ScreenView> view = CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::SettingsPopup);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Figure(c.music ? "music" : "sound"), c.startsOn ? 0 : 1) << "the view shows the switch as it is";
    EXPECT_TRUE(view->FindButton("BackButton")->usable);
    EXPECT_EQ(sound->CheckPlayingSound("BGM"), c.bgmAfter);
    EXPECT_EQ(sound->CheckPlayingSound("Result"), c.effectAfter);
    // Switching on clicks, where the sound switch lets it.
    if (!c.startsOn) {
        // Only a music tap clicks here, as the sound switch was on all along. In SoundOn the sound
        // was still off when the tap came, and no click is expected.
        EXPECT_EQ(sound->CheckPlayingSound("UI"), c.music);
    }
    // Looks again half a second later, in case the music stops or starts late.
    game.h().StepSeconds(0.5f);
    EXPECT_EQ(sound->CheckPlayingSound("BGM"), c.bgmAfter);
    if (std::string(c.name) == "MusicOffKeepsTheEffects") GameplayTest::DecorationGame::Shoot("settings-popup");

    Popup()->backBtn->Press();
    // The closing sound is required only while the sound switch is on; SoundOffKeepsTheMusic ends
    // with it off.
    EXPECT_TRUE(sound->CheckPlayingSound("Close_UI") || db->GetSoundStatus() == 0);
    game.h().StepSeconds(0.5f);
    // Closing deactivates the popup but leaves it in its slot, so Popup() can still be read here.
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_FALSE(CoreUI::ScreenViews::Of(CoreUI::SpawnSlot::SettingsPopup)) << "a closed popup shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsSwitches,
                         ::testing::Values(SwitchCase{"SoundOffKeepsTheMusic", false, true, true, false},
                                           SwitchCase{"SoundOn", false, false, true, false},
                                           SwitchCase{"MusicOffKeepsTheEffects", true, true, false, true},
                                           SwitchCase{"MusicOnStartsTheMusic", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoInternetPopup, TheConnectButtonOpensTheWifiSettingsAndRestsHalfASecond) {
    BootedGame game;
    ASSERT_TRUE(game.ok);
    int opened = 0;
    // The opener is set for the whole class and this one refers to a local counter, so the last
    // line of the test clears it before the counter goes.
    CoreUI::NoInternetPopupController::SetWifiOpener([&opened] { ++opened; });
    Engine::GameObject* dialog = game.h().Find("Canvas/NoInternet");
    ASSERT_NE(dialog, nullptr);
    auto* popup = dialog->GetComponent<CoreUI::NoInternetPopupController>();
    ASSERT_NE(popup, nullptr);
    // The connectivity check keeps it up while it reports no internet; here it is only shown.
    dialog->SetActive(true);
    EXPECT_TRUE(popup->connectBtn->interactable());
    popup->connectBtn->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(popup->connectBtn->interactable());
    popup->connectBtn->Press();
    EXPECT_EQ(opened, 1) << "resting";
    // The dialog is the device check's: shown and hidden by it, not by this test's frames.
    dialog->SetActive(true);
    // The two steps bracket the rest: 0.45 s is still too early, 0.55 s is past the half second.
    game.h().StepSeconds(0.45f);
    EXPECT_FALSE(popup->connectBtn->interactable());
    game.h().StepSeconds(0.1f);
    EXPECT_TRUE(popup->connectBtn->interactable());
    CoreUI::NoInternetPopupController::SetWifiOpener({});
}

}  // namespace
