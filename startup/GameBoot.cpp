#include "startup/GameBoot.h"

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/platform/AppEvents.h"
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
    ListenToLifeCycle();

    if (!Engine::SceneLoader::LoadScene(0)) {
        Engine::Log::Error("the loading scene (build index 0) could not be loaded");
        return false;
    }
    return true;
}

void GameBoot::ListenToLifeCycle() {
    Engine::PreferenceStore* store = preferences.get();
    lifeCycleListeners.push_back(Engine::AppEvents::AddPauseListener([store](bool paused) {
        if (paused) store->Flush();
    }));
    lifeCycleListeners.push_back(Engine::AppEvents::AddTerminatingListener([store](bool) { store->Flush(); }));
    lifeCycleListeners.push_back(Engine::AppEvents::AddLowMemoryListener([](bool) {
        Engine::Log::Info("low memory: releasing every picture nothing shows");
        GameController::ReleaseMemory();
    }));
}

GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
    for (const int id : lifeCycleListeners) Engine::AppEvents::RemoveListener(id);
    if (preferences) DisconnectSdk();
    if (DataCore::DataBaseManager::DefaultStore() == preferences.get())
        DataCore::DataBaseManager::SetDefaultStore(nullptr);
}

}  // namespace Pinaveli
