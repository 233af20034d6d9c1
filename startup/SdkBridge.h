#pragma once
#include <vector>

namespace Engine {
class JsonDocument;
class PreferenceStore;
struct AppOptions;
}  // namespace Engine

namespace Pinaveli {

// Joins the SDK layer and the screens, which know nothing of each other: the SDK asks whether the
// loading screen is still up and releases it, shows the no-advertisement notice through UIManager,
// and the screens' banner reloads reach AdMobBanner. Then starts the SDK (its managers live in the
// persistent scene; its chain begins in the first frame). `settingsFiles` are the game's settings
// files as read once at start-up; their "sdk" objects override the SDK's shipped defaults.
void ConnectSdk(const Engine::AppOptions& options, const std::vector<Engine::JsonDocument>& settingsFiles,
                Engine::PreferenceStore* store);
// Undoes the connections and forgets the SDK's statics; called once the world has been torn down
// (the game is closing, tests).
void DisconnectSdk();

}  // namespace Pinaveli
