#pragma once
#include <optional>
#include <string_view>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the internet can be reached. The desktop has no cheap, honest answer, so it is a
// setting: reachable over the local network unless the settings file or a test says otherwise.
class Reachability {
public:
    static NetworkReachability Current();
    static bool IsReachable() { return Current() != NetworkReachability::NotReachable; }
    static void Set(NetworkReachability reachability);

    // The names a settings file uses: "none", "carrier", "wifi" (any case).
    static std::optional<NetworkReachability> FromName(std::string_view name);
    static std::string_view Name(NetworkReachability reachability);
};

}  // namespace Engine
