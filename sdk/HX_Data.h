#pragma once
#include <string>

namespace Engine {
class PreferenceStore;
}

namespace HalcyraSDK {

// The readers of the remote settings, used everywhere in the game: the cached value of a key listed
// in "RemoteConfig/RemoteConfigData", else its authored default. A key that is not listed reads as
// 0, false or no text with the warning "Fetching Remote Config Data Key <key> not found!".
//
// Cached values live in the preference store under the key itself (numbers and booleans as
// integers, strings as texts), beside the SDK's "IS_NEW_USER". Start-up hands the SDK the player's
// store (SetPreferenceStore); without one the SDK keeps its values in memory and says so once.
class HX_Data {
public:
    HX_Data() = delete;

    static int GetIntData(const std::string& key);
    static bool GetBoolData(const std::string& key);
    static std::string GetStringData(const std::string& key);

    // The preference "af_inters_displayed_times" (default 0).
    static int AFInterDisplayedTime();
    static void SetAFInterDisplayedTime(int value);
    // One more interstitial shown; the count saturates instead of wrapping.
    static void CountAFInterDisplayed();

    static void SetPreferenceStore(Engine::PreferenceStore* store);
    static Engine::PreferenceStore& Prefs();
};

}  // namespace HalcyraSDK
