#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/RemoteConfigData.h"

namespace HalcyraSDK {

// The list of remote settings with their types and defaults: authored content at
// "RemoteConfig/RemoteConfigData" in the resource store, {"_data": [{"VariableName", "Type",
// "DefaultValue"}, ...]}.
class HX_RemoteConfig {
public:
    static constexpr const char* RESOURCE_PATH = "RemoteConfig/RemoteConfigData";

    // The asset, or nothing when it is absent or unreadable (logged). An entry with a bad field is
    // skipped with one error naming the file, key and line; the rest of the list still loads.
    static std::optional<HX_RemoteConfig> Load(std::string_view path = RESOURCE_PATH);
    // Parses the text of such an asset (tests).
    static std::optional<HX_RemoteConfig> Parse(const std::string& fileName, const std::string& text);

    const std::vector<RemoteConfigData>& Data() const { return _data; }
    const RemoteConfigData* Find(std::string_view key) const;
    // Every key with its authored default in the form the remote-configuration service holds
    // values, so that a key the service never received reads as its authored default.
    std::map<std::string, std::string> InAppDefaults() const;

    std::vector<RemoteConfigData> _data;
};

}  // namespace HalcyraSDK
