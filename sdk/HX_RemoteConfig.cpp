/*
 * Turns the JSON list of remote settings into typed entries and answers lookups over them. Load
 * and Parse differ only in where the document comes from; both go through FromDocument, which
 * gives up on an unusable document but merely skips a bad entry. Find and InAppDefaults both let
 * the first entry of a repeated key win, so the exported defaults agree with what a lookup
 * returns.
 */
#include "sdk/HX_RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"

namespace HalcyraSDK {
namespace {

std::optional<HX_RemoteConfig> FromDocument(const Engine::JsonDocument& doc) {
    if (!doc.Ok()) {
        // A missing document yields nothing without an error from here; any other failure is
        // logged.
        if (!doc.Missing()) Engine::Log::Error(doc.Error());
        return std::nullopt;
    }
    const nlohmann::json& root = doc.Root();
    if (!root.is_object() || !root.contains("_data") || !root["_data"].is_array()) {
        Engine::Log::Error("file " + doc.FileName() + ": key '_data': expected a list of remote settings");
        return std::nullopt;
    }
    HX_RemoteConfig config;
    int index = 0;
    for (const nlohmann::json& entry : root["_data"]) {
        // Taken before the increment, which itself comes before the checks that may skip the
        // entry. Skipped entries therefore still count, and a bad third entry is reported as
        // _data[2].
        const std::string at = std::to_string(index);
        auto fail = [&](const char* key, const char* what) {
            Engine::Log::Error("file " + doc.FileName() + ": key '_data[" + at + "]." + key + "': " + what + " (line " +
                               std::to_string(doc.LineOf({"_data", at})) + "); entry skipped");
        };
        ++index;
        if (!entry.is_object() || !entry.contains("VariableName") || !entry["VariableName"].is_string() ||
            entry["VariableName"].get<std::string>().empty()) {
            fail("VariableName", "expected a non-empty text");
            continue;
        }
        // The tests run left to right, so the range is checked only on a JSON integer; 1.0 or a
        // quoted "1" is refused before the cast to the enum.
        if (!entry.contains("Type") || !entry["Type"].is_number_integer() || entry["Type"].get<int>() < 0 ||
            entry["Type"].get<int>() > 2) {
            fail("Type", "expected 0 (number), 1 (boolean) or 2 (string)");
            continue;
        }
        RemoteConfigData data;
        data.VariableName = entry["VariableName"].get<std::string>();
        data.Type = static_cast<RemoteConfigData::DATA_TYPE>(entry["Type"].get<int>());
        if (entry.contains("DefaultValue")) {
            const nlohmann::json& d = entry["DefaultValue"];
            // A text is copied directly because dump would keep its quotes. Other values become
            // their JSON text: 30 gives "30" and true gives "true".
            data.DefaultValue = d.is_string() ? d.get<std::string>() : d.dump();
        }
        config._data.push_back(std::move(data));
    }
    return config;
}

}  // namespace

std::optional<HX_RemoteConfig> HX_RemoteConfig::Load(std::string_view path) {
    return FromDocument(Engine::ResourceStore::LoadJson(path));
}

std::optional<HX_RemoteConfig> HX_RemoteConfig::Parse(const std::string& fileName, const std::string& text) {
    return FromDocument(Engine::JsonDocument::Parse(fileName, text));
}

// The result points into _data, so it must not be kept once the list changes or this object goes
// away.
const RemoteConfigData* HX_RemoteConfig::Find(std::string_view key) const {
    for (const RemoteConfigData& d : _data)
        if (d.VariableName == key) return &d;
    return nullptr;
}

std::map<std::string, std::string> HX_RemoteConfig::InAppDefaults() const {
    std::map<std::string, std::string> defaults;
    for (const RemoteConfigData& d : _data) {
        // Normalised to what HX_Data reads before the first caching pass, so caching a default
        // never changes a value the game has already seen.
        auto [entry, added] = defaults.try_emplace(d.VariableName);
        if (!added) continue;  // the first entry of a key is the one Find answers with
        std::string& text = entry->second;
        switch (d.Type) {
            case RemoteConfigData::DATA_TYPE::NUMBER: text = std::to_string(d.DefaultInt()); break;
            case RemoteConfigData::DATA_TYPE::BOOLEAN: text = d.DefaultBool() ? "true" : "false"; break;
            case RemoteConfigData::DATA_TYPE::STRING: text = d.DefaultValue; break;
        }
    }
    return defaults;
}

}  // namespace HalcyraSDK
