/*
 * Opens the settings popup and ties its two switches to the stored sound and music settings. Show
 * reads the stored states into the switches and hands each an on and an off handler. Those
 * handlers write the new state to the database and start or stop the audio at once, so closing the
 * popup has nothing left to save.
 */
#include "screens/widgets/SettingsPopupController.h"

#include "core/database/DataBaseManager.h"
#include "core/sound/SoundManager.h"
#include "engine/ui/Button.h"
#include "screens/widgets/SwitchUIButtonController.h"

namespace CoreUI {

namespace {

DataCore::DataBaseManager* Store() { return DataCore::DataBaseManager::Instance(); }

void PlaySound(const char* name) {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(name);
}

// The handlers capture nothing and look up both managers on each call, so they do not depend on
// the popup being alive.
void SoundOn() {
    PlaySound("UI");
    if (DataCore::DataBaseManager* db = Store()) db->SetSoundStatus(1);
}

void SoundOff() {
    if (DataCore::DataBaseManager* db = Store()) db->SetSoundStatus(0);
    // The music has its own switch.
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance())
        sound->StopAllSound(CoreSound::SoundManager::MUSIC);
}

void MusicOn() {
    PlaySound("UI");
    if (DataCore::DataBaseManager* db = Store()) db->SetMusicStatus(1);
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) {
        // From its beginning, even when it was still playing.
        sound->StopSound(CoreSound::SoundManager::MUSIC);
        sound->PlayMusic(CoreSound::SoundManager::MUSIC, true, 1);
    }
}

void MusicOff() {
    if (DataCore::DataBaseManager* db = Store()) db->SetMusicStatus(0);
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance())
        sound->StopSound(CoreSound::SoundManager::MUSIC);
}

}  // namespace

void SettingsPopupController::Show() {
    // Back stays locked until the zoom-in ends, so the popup cannot be closed through it half-way.
    // The lock has to come before the zoom starts, because the zoom's callback is what releases
    // it.
    if (backBtn) backBtn->SetInteractable(false);
    InitUI({});
    Engine::Ref<SettingsPopupController> self(this);
    ZoomInContentRect([self] {
        if (SettingsPopupController* popup = self.Get(); popup && popup->backBtn) popup->backBtn->SetInteractable(true);
    });
    if (backBtn) {
        // Drops the listener of an earlier Show; otherwise one press would play the sound and
        // close the popup once per past opening.
        backBtn->onClick().RemoveAllListeners();
        backBtn->onClick().AddListener([self] {
            PlaySound("Close_UI");
            if (SettingsPopupController* popup = self.Get()) popup->ClosePopup({});
        });
    }
    const DataCore::DataBaseManager* db = Store();
    // Only a stored 1 counts as on; without a database both switches show off.
    if (soundSwitch) soundSwitch->SetData(db && db->GetSoundStatus() == 1, SoundOn, SoundOff);
    if (musicSwitch) musicSwitch->SetData(db && db->GetMusicStatus() == 1, MusicOn, MusicOff);
}

ScreenView SettingsPopupController::View() const {
    ScreenView view;
    view.name = "SettingsPopup";
    view.phase = "open";
    view.buttons = {ButtonView::Of("BackButton", backBtn)};
    // Read from the switches rather than the database, so the figures match what is on screen; a
    // missing switch reports 0.
    view.figures = {{"sound", soundSwitch && soundSwitch->isOn ? 1 : 0},
                    {"music", musicSwitch && musicSwitch->isOn ? 1 : 0}};
    return view;
}

}  // namespace CoreUI
