#include "startup/GameBoot.h"

#include <cstdlib>

#include "core/database/DataBaseManager.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PhotoGallery.h"
#include "engine/platform/PreferenceStore.h"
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
        Engine::AppOptions unchanged = options;
        if (!ReadSettings(unchanged)) return false;
    }
    StartupSettings startup = StartupSettings::FromFiles(settings.documents());
    startup.ApplyToPlatform();
    RateView::SetStorePage(startup.packageId, startup.pageUrl);
    StartupSettings::Set(std::move(startup));
    if (options.headless) KeepHeadlessRunAtHome();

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

void GameBoot::KeepHeadlessRunAtHome() {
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

GameBoot::GameBoot() = default;

GameBoot::~GameBoot() {
    LeaveHome();
    if (preferences) DisconnectSdk();
    if (DataCore::DataBaseManager::DefaultStore() == preferences.get())
        DataCore::DataBaseManager::SetDefaultStore(nullptr);
}

}  // namespace Pinaveli
