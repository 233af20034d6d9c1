#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"
#include "engine/platform/Reachability.h"

namespace Pinaveli {

// The start-up switches of the settings files:
//   "services": {"internetReachable": true}  or  {"reachability": "none" | "carrier" | "wifi"}
//       what the desktop reports as internet reachability (the no-internet dialog follows it);
//   "debug": {"showFPS": false}
//       the frames-per-second overlay of the device check;
//   "store": {"packageId": "...", "pageUrl": "https://..."}
//       the game's store identity, for the rating prompt's store page.
// Missing keys keep their defaults (reachable over Wi-Fi, no overlay). The file may also hold
// "sdk" (the SDK layer's settings) and "contentDir" (read by SettingsFiles); any other
// section or key is a warning naming the file and key, and is ignored.
struct StartupSettings {
    std::optional<Engine::NetworkReachability> reachability;
    bool showFPS = false;
    std::string packageId;
    std::string pageUrl;

    // Applies each parsed file in turn, later files overriding earlier ones. A key of the wrong type
    // is one error naming the file, the key and the line; what it would have set keeps its value. A
    // file that failed to read or parse was reported by its reader and changes nothing.
    static StartupSettings FromFiles(const std::vector<Engine::JsonDocument>& files);
    // Applies one file onto `base`; errors and warnings are logged and also handed back.
    static StartupSettings Apply(const std::string& fileName, const std::string& text, StartupSettings base,
                                 std::vector<std::string>* errors = nullptr);
    static StartupSettings Apply(const Engine::JsonDocument& file, StartupSettings base,
                                 std::vector<std::string>* errors = nullptr);

    static const StartupSettings& Current();
    static void Set(StartupSettings settings);
    // Hands the reachability to the platform layer, when the settings name one.
    void ApplyToPlatform() const;
};

}  // namespace Pinaveli
