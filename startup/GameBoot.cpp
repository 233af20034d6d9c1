/*
 * Takes the game from its parsed options to a loaded first scene, and on destruction takes back
 * the process-wide hooks it set. Start works in a fixed order: names and slots, settings, the
 * player's store, the SDK, the life-cycle listeners, then the scene, which relies on what came
 * before it. The store is owned here but lent as a raw pointer to the database layer, the SDK and
 * the listeners, so the destructor cuts those ties before the member itself is destroyed.
 */
#include "startup/GameBoot.h"

#include <cstdlib>

#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ProcessInfo.h"
#include "engine/platform/Url.h"
#include "engine/template/SceneLoader.h"
#include "progression/rating/RateView.h"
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
        // Read may replace contentDir, and the options are const here, so it works on a copy.
        Engine::AppOptions unchanged = options;
        if (!ReadSettings(unchanged)) return false;
    }
    StartupSettings startup = StartupSettings::FromFiles(settings.documents());
    startup.ApplyToPlatform();
    // Must come before Set, which moves the strings out of startup.
    RateView::SetStorePage(startup.packageId, startup.pageUrl);
    StartupSettings::Set(std::move(startup));
    if (options.headless) KeepHeadlessRunAtHome();

    preferences = Engine::PreferenceStore::OpenSqlite(StoreFile());
    if (!preferences) {
        Engine::Log::Error("the player's store " + StoreFile().string() +
                           " cannot be opened; playing on a store in memory, nothing will be kept");
        // Those who take the pointer below then still get a store rather than null.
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

void GameBoot::KeepHeadlessRunAtHome() {
    // The flag records that the launcher was set here, so LeaveHome resets only what this object
    // put in place.
    if (!setUrlLauncher) {
        Engine::Url::SetLauncher([](const std::string& url) {
            Engine::Log::Info("headless: not opening " + url);
            return true;
        });
        setUrlLauncher = true;
    }
    // Exports land in the data folder unless the caller chose a gallery folder already.
    if (!Engine::PhotoGallery::HasRootOverride() && !std::getenv(Engine::PhotoGallery::ROOT_ENVIRONMENT)) {
        Engine::PhotoGallery::SetRootOverride(Engine::DataFolder::Path() / "Gallery");
        setGalleryRoot = true;
    }
}

void GameBoot::LeaveHome() {
    if (setUrlLauncher) Engine::Url::SetLauncher({});
    if (setGalleryRoot) Engine::PhotoGallery::SetRootOverride({});
    setUrlLauncher = setGalleryRoot = false;
}

// Needs preferences to be open already. The listeners capture the bare store pointer, so their ids
// are kept and the destructor removes them while the store still exists.
void GameBoot::ListenToLifeCycle() {
    Engine::PreferenceStore* store = preferences.get();
    lifeCycleListeners.push_back(Engine::AppEvents::AddPauseListener([store](bool paused) {
        if (paused) store->Flush();
    }));
    lifeCycleListeners.push_back(Engine::AppEvents::AddTerminatingListener([store](bool) { store->Flush(); }));
    lifeCycleListeners.push_back(Engine::AppEvents::AddLowMemoryListener([](bool) {
        Engine::Log::Info("low memory: releasing every picture nothing shows");
        GameController::ReleaseMemory();
        // Whatever the last release was, the system is short now: the freed heap goes back at once.
        Engine::ProcessInfo::ReturnFreedMemory();
    }));
}

// Defined here because the header only forward-declares PreferenceStore, and unique_ptr needs the
// complete type to destroy it.
GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
    LeaveHome();
    for (const int id : lifeCycleListeners) Engine::AppEvents::RemoveListener(id);
    // A store exists only once Start has got as far as ConnectSdk, so it doubles as the sign that
    // there is something to disconnect. When the settings could not be read, it is still null and
    // this is skipped.
    if (preferences) DisconnectSdk();
    // Another store may have been made the default since; that one is left alone.
    if (DataCore::DataBaseManager::DefaultStore() == preferences.get())
        DataCore::DataBaseManager::SetDefaultStore(nullptr);
}

}  // namespace Pinaveli
