/*
 * Builds the SDK settings by laying JSON files over the values the struct starts with. Load reads
 * the defaults file with every key required, then passes the result through Apply once for each
 * settings file, so a later file wins key by key. Inside Apply a Reader looks up one path at a
 * time and writes the setting only if the value fits; otherwise the old value stays and an error
 * is noted. WarnUnknown must run after ReadAll, because it compares the file with the paths
 * ReadAll asked for. Load only returns its result; Set puts settings in force for Current.
 */
#include "sdk/services/SdkSettings.h"

#include <optional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonNumber.h"
#include "engine/base/Log.h"
#include "engine/platform/FileRead.h"

namespace HalcyraSDK::Services {
namespace {

using nlohmann::json;

// Built on the first call, so it is ready even for code that runs during static initialisation.
// Current hands out a reference to this one object, so a reference taken before Set shows the new
// values afterwards.
SdkSettings& Held() {
    static SdkSettings settings;
    return settings;
}

// Joins the parts with dots and puts none before the first: the parts sdk, ads and showFails give
// "sdk.ads.showFails".
std::string Dotted(const std::vector<std::string>& path) {
    std::string key;
    for (const std::string& part : path) key += (key.empty() ? "" : ".") + part;
    return key;
}

// Walks the "sdk" object, naming every key by its dotted path ("sdk.ads.fill.rewarded").
class Reader {
public:
    // Keeps references to the document and the error list, so both must outlive the reader.
    Reader(const Engine::JsonDocument& doc, bool requireAll, std::vector<std::string>& errors)
        : doc(doc), requireAll(requireAll), errors(errors) {}

    // The check runs before get because the JSON library throws when the stored type does not fit.
    // A missing key is an error only with requireAll, while a wrong type is an error in any file.
    // In both cases target keeps its value, and that value is the one the error names.
    template <class T, class Check>
    void Read(const std::vector<std::string>& path, T& target, Check check, const char* expected) {
        const json* node = Find(path);
        if (!node) {
            if (requireAll) Fail(path, "missing", target);
            return;
        }
        if (!check(*node)) {
            Fail(path, std::string("expected ") + expected, target);
            return;
        }
        target = node->get<T>();
    }
    void Bool(const std::vector<std::string>& path, bool& target) {
        Read(
            path, target, [](const json& j) { return j.is_boolean(); }, "true or false");
    }
    // Latencies and lengths: a number a float holds (1e300 would be a wait that never ends), >= 0.
    void Float(const std::vector<std::string>& path, float& target) { Number(path, target, Engine::JsonNumber::Float); }
    void Double(const std::vector<std::string>& path, double& target) {
        Number(path, target, Engine::JsonNumber::Double);
    }
    void String(const std::vector<std::string>& path, std::string& target) {
        Read(
            path, target, [](const json& j) { return j.is_string(); }, "a text");
    }
    // The whole list is checked first, so one number among the texts rejects all of it. An
    // accepted list replaces the earlier one rather than adding to it, so an empty list clears the
    // setting.
    void Strings(const std::vector<std::string>& path, std::vector<std::string>& target) {
        Read(
            path, target,
            [](const json& j) {
                if (!j.is_array()) return false;
                for (const json& e : j)
                    if (!e.is_string()) return false;
                return true;
            },
            "a list of texts");
    }
    // Names are compared exactly, capitals included: "Watched" for autoFinish is refused with a
    // list of "off", "watched" and "skipped", and the setting stays as it was. A present value
    // that is no text ends in the same error.
    template <class E>
    void Choice(const std::vector<std::string>& path, E& target, const std::vector<std::pair<std::string, E>>& names) {
        std::string text;
        const json* node = Find(path);
        const bool present = node != nullptr;
        if (present && node->is_string()) text = node->get<std::string>();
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

    // Every key of the file's "sdk" object that no setting reads: a misspelt key would otherwise be
    // ignored without a word. Warned about, not fatal: the rest of the file still applies.
    void WarnUnknown(std::vector<std::string>& warnings) const {
        // The const lookup below needs the key to exist, which holds because Apply makes a Reader
        // only after finding an "sdk" object. The path starts at "sdk" so that its dotted names
        // match those Find records.
        std::vector<std::string> path{"sdk"};
        WarnUnknownIn(doc.Root()["sdk"], path, warnings);
    }

private:
    // The converter is called only for a JSON number; any other type falls through to the general
    // message, and a reason from the converter takes its place when there is one. Zero passes the
    // sign test, while a latency of -1 is refused and the old value kept.
    template <class T>
    void Number(const std::vector<std::string>& path, T& target,
                std::optional<T> (*convert)(const nlohmann::json&, std::string&)) {
        const json* node = Find(path);
        if (!node) {
            if (requireAll) Fail(path, "missing", target);
            return;
        }
        std::string why;
        const std::optional<T> value = node->is_number() ? convert(*node, why) : std::nullopt;
        if (!value || *value < 0) {
            Fail(path, why.empty() ? "expected a number >= 0" : why, target);
            return;
        }
        target = *value;
    }

    // The value at `path`, or null; every path asked for is known, with the objects leading to it.
    const json* Find(const std::vector<std::string>& path) {
        // Recorded before the lookup, so a key the file lacks is known too. Asking for
        // sdk.ads.fill.banner records sdk, sdk.ads, sdk.ads.fill and the full path, which lets the
        // unknown-key walk go down through the objects.
        for (std::size_t n = 1; n <= path.size(); ++n)
            known.insert(Dotted({path.begin(), path.begin() + static_cast<long>(n)}));
        const json* node = &doc.Root();
        for (const std::string& part : path) {
            // A value that is no object ends the walk here, so with "ads": 5 the keys under ads
            // count as missing, not as having a wrong type.
            if (!node->is_object() || !node->contains(part)) return nullptr;
            node = &(*node)[part];
        }
        return node;
    }

    // One path vector serves the whole walk: each key is pushed, then popped before the next, so
    // the caller gets it back unchanged. An unknown object gets a single warning and is not
    // entered, or every key inside it would be reported as well.
    void WarnUnknownIn(const json& object, std::vector<std::string>& path, std::vector<std::string>& warnings) const {
        if (!object.is_object()) return;
        for (const auto& [key, value] : object.items()) {
            path.push_back(key);
            const std::string dotted = Dotted(path);
            if (!known.count(dotted)) {
                warnings.push_back(
                    Engine::JsonDocument::ErrorText(doc.FileName(), dotted, "unknown key; ignored", doc.LineOf(path)));
            } else {
                WarnUnknownIn(value, path, warnings);
            }
            path.pop_back();
        }
    }

    // The reverse of the lookup in Choice, used to name the kept value in an error; a value that
    // is not in the list gives an empty name.
    template <class E>
    static std::string NameOf(E value, const std::vector<std::pair<std::string, E>>& names) {
        for (const auto& [name, v] : names)
            if (v == value) return name;
        return "";
    }
    // Dumping the value as JSON shows it the way the file would spell it: a text in quotes, a list
    // in brackets. Choice goes straight to FailText, so its names appear without quotes.
    template <class T>
    void Fail(const std::vector<std::string>& path, const std::string& what, const T& fallback) {
        FailText(path, what, json(fallback).dump());
    }
    void FailText(const std::vector<std::string>& path, const std::string& what, const std::string& fallback) {
        errors.push_back(Engine::JsonDocument::ErrorText(doc.FileName(), Dotted(path), what, doc.LineOf(path)) +
                         "; using " + fallback);
    }

    const Engine::JsonDocument& doc;
    bool requireAll;
    std::vector<std::string>& errors;
    std::set<std::string> known;
};

// The settings arrive holding the base values, which serve as the fallbacks. A new field needs a
// line here: without one no file can set it, and its key is reported as unknown. The order of the
// lines is the order of the errors.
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
    // The file nests these switches one level deeper than the struct does: "fill": {"banner":
    // false} inside "ads" sets the flat field fillBanner.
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

}  // namespace

const SdkSettings& SdkSettings::Current() { return Held(); }

// Replaces the whole record; nothing of the earlier settings is merged in.
void SdkSettings::Set(SdkSettings settings) { Held() = std::move(settings); }

// A text that does not parse costs one error, even with requireAll: base comes back untouched and
// the missing keys are not listed one by one.
SdkSettings SdkSettings::Apply(const std::string& fileName, const std::string& text, SdkSettings base, bool requireAll,
                               std::vector<std::string>* errorsOut) {
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(fileName, text);
    if (!doc.Ok()) {
        const std::string error = doc.Error() + "; the SDK settings of this file are ignored";
        Engine::Log::Error(error);
        if (errorsOut) errorsOut->push_back(error);
        return base;
    }
    return Apply(doc, std::move(base), requireAll, errorsOut);
}

// Works on its own copy of the base and returns it with each good key applied, so one bad key does
// not cost the file its others.
SdkSettings SdkSettings::Apply(const Engine::JsonDocument& doc, SdkSettings base, bool requireAll,
                               std::vector<std::string>* errorsOut) {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    if (!doc.Ok()) return base;  // whoever read the file has reported it
    const json& root = doc.Root();
    const auto sdk = root.is_object() ? root.find("sdk") : root.end();
    if (!root.is_object() || sdk == root.end()) {
        // A settings file without SDK overrides is normal; only the defaults file must have them. A
        // top level that is no object is reported by the reader of the whole file.
        if (requireAll)
            errors.push_back(
                Engine::JsonDocument::ErrorText(doc.FileName(), "sdk", "missing; using the built-in fallbacks", 0));
    } else if (!sdk->is_object()) {
        // In the defaults file this leaves the SDK without its expected values, so it is an error;
        // in a settings file it only loses optional overrides, so it is a warning.
        std::vector<std::string>& list = requireAll ? errors : warnings;
        list.push_back(Engine::JsonDocument::ErrorText(doc.FileName(), "sdk", "expected an object of SDK settings",
                                                       doc.LineOf({"sdk"})) +
                       (requireAll ? "; using the built-in fallbacks" : "; the file's SDK overrides are ignored"));
    } else {
        Reader reader(doc, requireAll, errors);
        ReadAll(reader, base);
        reader.WarnUnknown(warnings);
    }
    // Errors come before warnings both in the log and in the caller's list. That list is appended
    // to, never cleared, so one list can gather the messages of several files.
    for (const std::string& e : errors) Engine::Log::Error(e);
    for (const std::string& w : warnings) Engine::Log::Warning(w);
    if (errorsOut) {
        errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
        errorsOut->insert(errorsOut->end(), warnings.begin(), warnings.end());
    }
    return base;
}

SdkSettings SdkSettings::Load(const std::filesystem::path& defaultsFile,
                              const std::vector<Engine::JsonDocument>& settingsFiles) {
    SdkSettings settings;
    if (!defaultsFile.empty()) {
        std::string text;
        if (const Engine::FileRead::Result read =
                Engine::FileRead::Text(defaultsFile, Engine::FileRead::SETTINGS_LIMIT, text);
            read.Ok()) {
            settings = Apply(defaultsFile.string(), text, settings, true);
        } else {
            Engine::Log::Error(read.error + "; the SDK uses its built-in fallbacks");
        }
    }
    // Each result is the base for the next file. If the defaults give ads.lengthSeconds 5, the
    // first file 8 and the second none, it ends at 8.
    for (const Engine::JsonDocument& file : settingsFiles) settings = Apply(file, settings, false);
    return settings;
}

}  // namespace HalcyraSDK::Services
