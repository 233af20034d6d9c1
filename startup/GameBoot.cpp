/*
 * Brings the game up in a fixed order and takes it down again. Start registers the behaviours and
 * slots, puts the settings in force, opens the player's store, hands it to the database and the
 * SDK, and loads the first scene last, when all of these are in place.
 */
#include "startup/GameBoot.h"

#include "core/database/DataBaseManager.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/template/SceneLoader.h"
#include "startup/GameComponents.h"
#include "startup/SdkBridge.h"
#include "startup/StartupSettings.h"

namespace Pinaveli {

std::filesystem::path GameBoot::StoreFile() { return Engine::DataFolder::Path() / "prefs.db"; }

bool GameBoot::ReadSettings(Engine::AppOptions& options) {
    return settings.Read(options.settingsFile, options.contentDir);
}

bool GameBoot::Start(const Engine::AppOptions& options) {
    RegisterGameComponents();
    BindGameSlots();

    if (!settings.read()) {
        // ReadSettings may change contentDir and the options are const here, so it works on a
        // copy.
        Engine::AppOptions unchanged = options;
        if (!ReadSettings(unchanged)) return false;
    }
    StartupSettings startup = StartupSettings::FromFiles(settings.documents());
    startup.ApplyToPlatform();
    StartupSettings::Set(std::move(startup));

    preferences = Engine::PreferenceStore::OpenSqlite(StoreFile());
    if (!preferences) {
        Engine::Log::Error("the player's store " + StoreFile().string() +
                           " cannot be opened; playing on a store in memory, nothing will be kept");
        preferences = Engine::PreferenceStore::InMemory();
    }
    DataCore::DataBaseManager::SetDefaultStore(preferences.get());
    ConnectSdk(options, settings.documents(), preferences.get());

    if (!Engine::SceneLoader::LoadScene(0)) {
        Engine::Log::Error("the loading scene (build index 0) could not be loaded");
        return false;
    }
    return true;
}

GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
    // The SDK and the database were given the bare pointer, so both are detached before the store
    // is destroyed. The default store is cleared only if it is still this one.
    if (preferences) DisconnectSdk();
    if (DataCore::DataBaseManager::DefaultStore() == preferences.get())
        DataCore::DataBaseManager::SetDefaultStore(nullptr);
}

}  // namespace Pinaveli
