#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Reachability.h"

namespace Pinaveli {

// The start-up switches of the settings files:
//   "services": {"internetReachable": true}  or  {"reachability": "none" | "carrier" | "wifi"}
//       what the desktop reports as internet reachability (the no-internet dialog follows it);
//   "debug": {"showFPS": false}
//       the frames-per-second overlay of the device check.
// Missing keys keep their defaults (reachable over Wi-Fi, no overlay).
struct StartupSettings {
    std::optional<Engine::NetworkReachability> reachability;
    bool showFPS = false;

    // Reads each file in turn, later files overriding earlier ones. A missing or broken file, or a
    // key of the wrong type, is one error naming the file, the key and the line; what it would have
    // set keeps its value. Empty paths are skipped.
    static StartupSettings Load(const std::vector<std::filesystem::path>& files);
    // Applies one file's text onto `base`; errors are logged and also handed back.
    static StartupSettings Apply(const std::string& fileName, const std::string& text, StartupSettings base,
                                 std::vector<std::string>* errors = nullptr);

    static const StartupSettings& Current();
    static void Set(StartupSettings settings);
    // Hands the reachability to the platform layer, when the settings name one.
    void ApplyToPlatform() const;
};

}  // namespace Pinaveli
