/*
 * Holds one process-wide reachability value that is set and read from here, and translates it to
 * and from text through a single table.
 */
#include "engine/platform/Reachability.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string>
#include <utility>

namespace Engine {
namespace {
// Atomic with relaxed order: threads may read and set it concurrently, but it publishes no other
// data.
std::atomic<NetworkReachability> current{NetworkReachability::ReachableViaLocalAreaNetwork};

// Names must be lower case, since FromName lowers only its input: "WiFi" becomes "wifi" and
// matches.
constexpr std::pair<std::string_view, NetworkReachability> NAMES[] = {
    {"none", NetworkReachability::NotReachable},
    {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
};
}  // namespace

NetworkReachability Reachability::Current() { return current.load(std::memory_order_relaxed); }

void Reachability::Set(NetworkReachability reachability) { current.store(reachability, std::memory_order_relaxed); }

std::optional<NetworkReachability> Reachability::FromName(std::string_view name) {
    std::string lower(name);
    // Taking unsigned char matters: std::tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [text, value] : NAMES)
        if (lower == text) return value;
    return std::nullopt;
}

std::string_view Reachability::Name(NetworkReachability reachability) {
    for (const auto& [text, value] : NAMES)
        if (value == reachability) return text;
    return "none";
}

}  // namespace Engine
