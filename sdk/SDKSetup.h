#pragma once
#include <filesystem>

namespace Engine {
class PreferenceStore;
}

namespace HalcyraSDK {

namespace Services {
struct SdkSettings;
}

// Brings the SDK layer into a running game. Start-up calls, once, after the application is up and
// the player's preference store is open:
//
//     HalcyraSDK::SDKSetup::Install(
//         HalcyraSDK::Services::SdkSettings::Load(contentDir / "sdk-settings.json", settingsDocuments),
//         &preferenceStore);
//
// Install makes the managers on objects of the persistent scene (SDKManager, FirebaseManager,
// AdMobBanner, MediationManager with Interstitials, Rewarded and Banner, AppOpenAdManager and
// UMPManager); the consent step starts the chain in the first frame. Connect the loading screen
// through SDKHost before the first frame.
class SDKSetup {
public:
    SDKSetup() = delete;

    static void Install(const Services::SdkSettings& settings, Engine::PreferenceStore* store);
    // Forgets every static of the SDK and its services: pending answers, held instances,
    // listeners (scene teardown, tests). Objects are left to the world's own teardown.
    static void ResetAll();
};

}  // namespace HalcyraSDK
