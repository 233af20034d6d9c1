#include "sdk/services/SdkSettings.h"

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonDocument.h"
#include "engine/base/Log.h"

namespace HalcyraSDK::Services {
namespace {

using nlohmann::json;

SdkSettings& Held() {
    static SdkSettings settings;
    return settings;
}

// Walks the "sdk" object, naming every key by its dotted path ("sdk.ads.fill.rewarded").
class Reader {
public:
    Reader(const Engine::JsonDocument& doc, bool requireAll, std::vector<std::string>& errors)
        : doc(doc), requireAll(requireAll), errors(errors) {}

    template <class T, class Check>
    void Read(const std::vector<std::string>& path, T& target, Check check, const char* expected) {
        const json* node = &doc.Root();
        for (const std::string& part : path) {
            if (!node->is_object() || !node->contains(part)) {
                if (requireAll) Fail(path, "missing", target);
                return;
            }
            node = &(*node)[part];
        }
        if (!check(*node)) {
            Fail(path, std::string("expected ") + expected, target);
            return;
        }
        target = node->get<T>();
    }
    void Bool(const std::vector<std::string>& path, bool& target) {
        Read(path, target, [](const json& j) { return j.is_boolean(); }, "true or false");
    }
    void Float(const std::vector<std::string>& path, float& target) {
        Read(path, target, [](const json& j) { return j.is_number() && j.get<double>() >= 0; }, "a number >= 0");
    }
    void Double(const std::vector<std::string>& path, double& target) {
        Read(path, target, [](const json& j) { return j.is_number() && j.get<double>() >= 0; }, "a number >= 0");
    }
    void String(const std::vector<std::string>& path, std::string& target) {
        Read(path, target, [](const json& j) { return j.is_string(); }, "a text");
    }
    void Strings(const std::vector<std::string>& path, std::vector<std::string>& target) {
        Read(path, target,
             [](const json& j) {
                 if (!j.is_array()) return false;
                 for (const json& e : j)
                     if (!e.is_string()) return false;
                 return true;
             },
             "a list of texts");
    }
    template <class E>
    void Choice(const std::vector<std::string>& path, E& target, const std::vector<std::pair<std::string, E>>& names) {
        std::string text;
        bool present = true;
        {
            const json* node = &doc.Root();
            for (const std::string& part : path) {
                if (!node->is_object() || !node->contains(part)) {
                    present = false;
                    break;
                }
                node = &(*node)[part];
            }
            if (present && node->is_string()) text = node->get<std::string>();
        }
        if (!present) {
            if (requireAll) FailText(path, "missing", NameOf(target, names));
            return;
        }
        for (const auto& [name, value] : names)
            if (name == text) {
                target = value;
                return;
            }
        std::string expected = "one of";
        for (const auto& n : names) expected += " \"" + n.first + "\"";
        FailText(path, "expected " + expected, NameOf(target, names));
    }

private:
    template <class E>
    static std::string NameOf(E value, const std::vector<std::pair<std::string, E>>& names) {
        for (const auto& [name, v] : names)
            if (v == value) return name;
        return "";
    }
    template <class T>
    void Fail(const std::vector<std::string>& path, const std::string& what, const T& fallback) {
        FailText(path, what, json(fallback).dump());
    }
    void FailText(const std::vector<std::string>& path, const std::string& what, const std::string& fallback) {
        std::string key;
        for (const std::string& part : path) key += (key.empty() ? "" : ".") + part;
        std::string message = "file " + doc.FileName() + ": key '" + key + "': " + what;
        const int line = doc.LineOf(path);
        if (line > 0) message += " (line " + std::to_string(line) + ")";
        message += "; using " + fallback;
        errors.push_back(message);
    }

    const Engine::JsonDocument& doc;
    bool requireAll;
    std::vector<std::string>& errors;
};

void ReadAll(Reader& r, SdkSettings& s) {
    const std::string S = "sdk";
    r.String({S, "ids", "mediationAppKey"}, s.ids.mediationAppKey);
    r.String({S, "ids", "bannerAdUnitId"}, s.ids.bannerAdUnitId);
    r.String({S, "ids", "bannerAdUnitIdIos"}, s.ids.bannerAdUnitIdIos);
    r.String({S, "ids", "bannerTestAdUnitId"}, s.ids.bannerTestAdUnitId);
    r.String({S, "ids", "appOpenAdUnitId"}, s.ids.appOpenAdUnitId);
    r.String({S, "ids", "appOpenAdUnitIdIos"}, s.ids.appOpenAdUnitIdIos);
    r.String({S, "ids", "appOpenTestAdUnitId"}, s.ids.appOpenTestAdUnitId);
    r.String({S, "ids", "analyticsProjectKey"}, s.ids.analyticsProjectKey);
    r.String({S, "ids", "attributionDevKey"}, s.ids.attributionDevKey);
    r.String({S, "ids", "gameAnalyticsGameKey"}, s.ids.gameAnalyticsGameKey);
    r.String({S, "ids", "gameAnalyticsSecretKey"}, s.ids.gameAnalyticsSecretKey);

    r.Bool({S, "debug", "bannerIsDebug"}, s.debug.bannerIsDebug);
    r.Bool({S, "debug", "consentIsDebug"}, s.debug.consentIsDebug);
    r.Strings({S, "debug", "consentTestDeviceIds"}, s.debug.consentTestDeviceIds);

    r.Float({S, "ads", "latencySeconds"}, s.ads.latencySeconds);
    r.Bool({S, "ads", "fill", "interstitial"}, s.ads.fillInterstitial);
    r.Bool({S, "ads", "fill", "rewarded"}, s.ads.fillRewarded);
    r.Bool({S, "ads", "fill", "banner"}, s.ads.fillBanner);
    r.Bool({S, "ads", "fill", "collapsibleBanner"}, s.ads.fillCollapsibleBanner);
    r.Bool({S, "ads", "fill", "appOpen"}, s.ads.fillAppOpen);
    r.Bool({S, "ads", "showFails"}, s.ads.showFails);
    r.Float({S, "ads", "lengthSeconds"}, s.ads.lengthSeconds);
    r.Choice<SdkSettings::AutoFinish>({S, "ads", "autoFinish"}, s.ads.autoFinish,
                                      {{"off", SdkSettings::AutoFinish::Off},
                                       {"watched", SdkSettings::AutoFinish::Watched},
                                       {"skipped", SdkSettings::AutoFinish::Skipped}});
    r.Bool({S, "ads", "rewardAfterClose"}, s.ads.rewardAfterClose);
    r.Double({S, "ads", "revenuePerImpression"}, s.ads.revenuePerImpression);
    r.String({S, "ads", "currency"}, s.ads.currency);
    r.String({S, "ads", "networkName"}, s.ads.networkName);

    r.Bool({S, "consent", "inRegion"}, s.consent.inRegion);
    r.Choice<SdkSettings::ConsentAnswer>({S, "consent", "answer"}, s.consent.answer,
                                         {{"ask", SdkSettings::ConsentAnswer::Ask},
                                          {"accept", SdkSettings::ConsentAnswer::Accept},
                                          {"decline", SdkSettings::ConsentAnswer::Decline}});
    r.Float({S, "consent", "latencySeconds"}, s.consent.latencySeconds);
    r.Bool({S, "consent", "requestFails"}, s.consent.requestFails);
    r.Bool({S, "consent", "remember"}, s.consent.remember);

    r.String({S, "remoteConfig", "file"}, s.remoteConfig.file);
    r.Float({S, "remoteConfig", "latencySeconds"}, s.remoteConfig.latencySeconds);
    r.Bool({S, "remoteConfig", "throttled"}, s.remoteConfig.throttled);

    r.Bool({S, "analytics", "dependenciesAvailable"}, s.analytics.dependenciesAvailable);
    r.Float({S, "analytics", "latencySeconds"}, s.analytics.latencySeconds);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

const SdkSettings& SdkSettings::Current() { return Held(); }

void SdkSettings::Set(SdkSettings settings) { Held() = std::move(settings); }

SdkSettings SdkSettings::Apply(const std::string& fileName, const std::string& text, SdkSettings base, bool requireAll,
                               std::vector<std::string>* errorsOut) {
    std::vector<std::string> errors;
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(fileName, text);
    if (!doc.Ok()) {
        errors.push_back(doc.Error() + "; the SDK settings of this file are ignored");
    } else if (!doc.Root().is_object() || !doc.Root().contains("sdk") || !doc.Root()["sdk"].is_object()) {
        if (requireAll) errors.push_back("file " + fileName + ": key 'sdk': missing or not an object; using the built-in fallbacks");
    } else {
        Reader reader(doc, requireAll, errors);
        ReadAll(reader, base);
    }
    for (const std::string& e : errors) Engine::Log::Error(e);
    if (errorsOut) errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
    return base;
}

SdkSettings SdkSettings::Load(const std::filesystem::path& defaultsFile, const std::vector<std::filesystem::path>& settingsFiles) {
    SdkSettings settings;
    if (!defaultsFile.empty()) {
        if (auto text = ReadFile(defaultsFile)) {
            settings = Apply(defaultsFile.string(), *text, settings, true);
        } else {
            Engine::Log::Error("file " + defaultsFile.string() + ": cannot be read; the SDK uses its built-in fallbacks");
        }
    }
    for (const std::filesystem::path& settingsFile : settingsFiles) {
        if (settingsFile.empty()) continue;
        if (auto text = ReadFile(settingsFile)) {
            settings = Apply(settingsFile.string(), *text, settings, false);
        } else {
            Engine::Log::Error("file " + settingsFile.string() + ": cannot be read; its SDK overrides are ignored");
        }
    }
    return settings;
}

}  // namespace HalcyraSDK::Services
