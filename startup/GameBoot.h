#pragma once
#include <filesystem>
#include <memory>

namespace Engine {
class PreferenceStore;
struct AppOptions;
}  // namespace Engine

namespace Pinaveli {

// What the game needs before its first scene, kept for as long as the game runs: the player's
// preference store. Made once, after Application::Init.
class GameBoot {
public:
    // Registers the game's behaviours, applies the start-up settings (<content>/settings.json, then
    // --settings), opens the player's store in the data folder (a damaged one keeps the rows that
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
    std::unique_ptr<Engine::PreferenceStore> preferences;
};

}  // namespace Pinaveli
