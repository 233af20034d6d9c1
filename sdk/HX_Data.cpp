/*
 * Resolves a setting in two steps: the key must be in FirebaseManager's list, and then the
 * preference store supplies the cached value or the list's default. FirebaseManager writes its
 * cached values through the same Prefs(), so both sides have to use one store. The interstitial
 * count bypasses the key list and goes straight to the store.
 */
#include "sdk/HX_Data.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Config.h"
#include "sdk/HX_Utils.h"

namespace HalcyraSDK {
namespace {

// Not owned: the store must outlive its use here, or be replaced by passing null, which brings
// back the in-memory fallback.
Engine::PreferenceStore* given = nullptr;

const RemoteConfigData* Lookup(const std::string& key) {
    const RemoteConfigData* data = FirebaseManager::FindRemoteConfigData(key);
    if (!data) HX_Utils::Log("Fetching Remote Config Data Key " + key + " not found!", Engine::LogLevel::Warning);
    return data;
}

}  // namespace

void HX_Data::SetPreferenceStore(Engine::PreferenceStore* store) { given = store; }

Engine::PreferenceStore& HX_Data::Prefs() {
    if (given) return *given;
    // Created on first need and then kept. Values written to it are not copied into a store that
    // is given later.
    static std::unique_ptr<Engine::PreferenceStore> fallback;
    if (!fallback) {
        fallback = Engine::PreferenceStore::InMemory();
        HX_Utils::Log("no preference store was given; remote values are kept for this session only",
                      Engine::LogLevel::Warning);
    }
    return *fallback;
}

int HX_Data::GetIntData(const std::string& key) {
    const RemoteConfigData* data = Lookup(key);
    if (!data) return 0;
    // A stored value wins even when it is 0: with a default of 30 and a stored 0, this returns 0.
    return Prefs().GetInt(key, data->DefaultInt());
}

bool HX_Data::GetBoolData(const std::string& key) {
    const RemoteConfigData* data = Lookup(key);
    if (!data) return false;
    return HX_Utils::IntToBool(Prefs().GetInt(key, HX_Utils::BoolToInt(data->DefaultBool())));
}

std::string HX_Data::GetStringData(const std::string& key) {
    const RemoteConfigData* data = Lookup(key);
    if (!data) return "";
    return Prefs().GetString(key, data->DefaultValue);
}

// A count below 0 was never written by us: it reads, and is stored again, as 0.
int HX_Data::AFInterDisplayedTime() {
    const int count = Prefs().GetInt(HX_Config::AF_INTER_DISPLAYED_TIMES, 0);
    if (count >= 0) return count;
    HX_Utils::Log(std::string("key '") + HX_Config::AF_INTER_DISPLAYED_TIMES + "' holds " + std::to_string(count) +
                      ", outside 0.." + std::to_string(std::numeric_limits<int>::max()) + "; it reads as 0",
                  Engine::LogLevel::Warning);
    // Writing the 0 back means the next read finds a valid count and does not warn again.
    Prefs().SetInt(HX_Config::AF_INTER_DISPLAYED_TIMES, 0);
    return 0;
}

void HX_Data::SetAFInterDisplayedTime(int value) { Prefs().SetInt(HX_Config::AF_INTER_DISPLAYED_TIMES, value); }

// Held at the largest integer rather than wrapping to a negative count.
void HX_Data::CountAFInterDisplayed() {
    // Reading through the checked getter repairs a bad count first: a stored -5 reads as 0 and is
    // then saved as 1.
    const int count = AFInterDisplayedTime();
    if (count < std::numeric_limits<int>::max()) SetAFInterDisplayedTime(count + 1);
}

}  // namespace HalcyraSDK
