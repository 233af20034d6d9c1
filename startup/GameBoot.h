#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "startup/SettingsFiles.h"

namespace Engine {
class PreferenceStore;
struct AppOptions;
}  // namespace Engine

namespace Pinaveli {

// What the game needs before its first scene, kept for as long as the game runs: the player's
// preference store. Made once, after Application::Init.
class GameBoot {
public:
    // Reads the settings files once (<content>/settings.json, then --settings), before
    // Application::Init, because --settings may name another content folder (`contentDir` of
    // `options` is updated). False, logged, when the --settings file cannot be used: the caller
    // exits with status 2, as for any bad command-line value.
    bool ReadSettings(Engine::AppOptions& options);
    // Registers the game's behaviours, applies the start-up settings (read here when ReadSettings
    // was not called), opens the player's store in the data folder (a damaged one keeps the rows that
    // still read; one that cannot be written is played read-only, with a warning; only when none
    // opens at all does the game play on an empty store in memory, with an error), points the data
    // assets at the content, connects and starts the SDK layer, and loads the loading scene, which
    // goes on to the game scene.
    // False (logged) when the loading scene could not be loaded.
    bool Start(const Engine::AppOptions& options);
    GameBoot();
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    Engine::PreferenceStore* store() const { return preferences.get(); }

    static std::filesystem::path StoreFile();

private:
    // Headless runs (tests, the autoplayer) open no page and write no picture outside their data
    // folder; what Start put in place for that is taken away again with the game.
    void KeepHeadlessRunAtHome();
    void LeaveHome();
    // The phone's life cycle: the background and the system's end store what is pending, low
    // memory releases what GameController::ReleaseMemory releases.
    void ListenToLifeCycle();

    std::unique_ptr<Engine::PreferenceStore> preferences;
    std::vector<int> lifeCycleListeners;
    SettingsFiles settings;
    bool setUrlLauncher = false;
    bool setGalleryRoot = false;
};

}  // namespace Pinaveli
