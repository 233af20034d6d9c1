/*
 * Turns the parsed settings files into one StartupSettings value and keeps the one in force for
 * the whole process. FromFiles passes the value through Apply once per file, so a later file
 * overrides an earlier one key by key. A bad value is reported with its key path and line, and the
 * setting keeps what it had before; one mistake does not cost the rest of the file. Set stores the
 * finished value for Current, and ApplyToPlatform hands the reachability on to the engine.
 */
#include "startup/StartupSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/base/Log.h"

namespace Pinaveli {

namespace {
// The one instance behind Current and Set. As a local static it is built on first use, so it does
// not depend on the order in which other statics are initialised.
StartupSettings& CurrentSettings() {
    static StartupSettings settings;
    return settings;
}

// The sections a settings file may hold, with the keys of those read here; the SDK layer reads and
// checks "sdk" itself.
const std::vector<std::pair<std::string, std::vector<std::string>>>& Sections() {
    // An empty key list means that the content is not checked here. That matters for contentDir,
    // which holds a string and would otherwise be reported for not being an object.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> sections{
        {"services", {"internetReachable", "reachability"}},
        {"debug", {"showFPS"}},
        {"store", {"packageId", "pageUrl"}},
        {"sdk", {}},
        {"contentDir", {}},
    };
    return sections;
}

// Writes each problem to the log and, when the caller passed a list, adds the same text to it. It
// holds a reference to the document, so it must not outlive it.
class Reporter {
public:
    Reporter(const Engine::JsonDocument& doc, std::vector<std::string>* errors) : doc(doc), errors(errors) {}

    void Error(const std::vector<std::string>& path, const std::string& message) {
        Say(Engine::LogLevel::Error, path, message);
    }
    void Warning(const std::vector<std::string>& path, const std::string& message) {
        Say(Engine::LogLevel::Warning, path, message);
    }

private:
    void Say(Engine::LogLevel level, const std::vector<std::string>& path, const std::string& message) {
        std::string key;
        // Joins the path with dots: store and packageId become "store.packageId". An empty path,
        // used for the file as a whole, gives an empty key.
        for (const std::string& part : path) key += (key.empty() ? "" : ".") + part;
        const std::string text = Engine::JsonDocument::ErrorText(doc.FileName(), key, message, doc.LineOf(path));
        if (level == Engine::LogLevel::Error)
            Engine::Log::Error(text);
        else
            Engine::Log::Warning(text);
        if (errors) errors->push_back(text);
    }

    const Engine::JsonDocument& doc;
    std::vector<std::string>* errors;
};

// Warns about every key of the top level and of the sections read here that nothing reads.
void WarnUnknownKeys(const nlohmann::json& root, Reporter& report) {
    // Expects the root to be an object; Apply checks that first.
    for (const auto& [name, value] : root.items()) {
        const auto section =
            std::find_if(Sections().begin(), Sections().end(), [&](const auto& s) { return s.first == name; });
        if (section == Sections().end()) {
            report.Warning({name}, "unknown section; ignored (expected services, debug, store, sdk or contentDir)");
            continue;
        }
        if (section->second.empty()) continue;
        // The only report for a section of the wrong type, such as "debug": true. Apply then
        // passes over it in silence, so the problem is not told twice.
        if (!value.is_object()) {
            report.Warning({name}, "expected an object; the section is ignored");
            continue;
        }
        // Only warns: in {"debug": {"fps": true}} the key debug.fps is named and has no effect,
        // while its neighbours are still read.
        for (const auto& [key, ignored] : value.items())
            if (std::find(section->second.begin(), section->second.end(), key) == section->second.end())
                report.Warning({name, key}, "unknown key; ignored");
    }
}
}  // namespace

// Parses the text and leaves the rest to the overload below. Text that does not parse returns base
// unchanged, so the settings gathered so far survive.
StartupSettings StartupSettings::Apply(const std::string& fileName, const std::string& text, StartupSettings base,
                                       std::vector<std::string>* errors) {
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(fileName, text);
    if (!doc.Ok()) {
        const std::string error = doc.Error() + "; its start-up settings are ignored";
        Engine::Log::Error(error);
        if (errors) errors->push_back(error);
        return base;
    }
    return Apply(doc, std::move(base), errors);
}

// Overwrites members of base one at a time, so a key that is absent or has the wrong type leaves
// the earlier value standing.
StartupSettings StartupSettings::Apply(const Engine::JsonDocument& doc, StartupSettings base,
                                       std::vector<std::string>* errors) {
    if (!doc.Ok()) return base;  // whoever read the file has reported it
    Reporter report(doc, errors);
    const nlohmann::json& root = doc.Root();
    if (!root.is_object()) {
        report.Warning({}, "expected an object of settings sections; the file is ignored");
        return base;
    }
    WarnUnknownKeys(root, report);
    if (auto services = root.find("services"); services != root.end() && services->is_object()) {
        if (auto reachable = services->find("internetReachable"); reachable != services->end()) {
            // Strictly a JSON boolean: 1 or "true" is an error and changes nothing. True is taken
            // as a local network, since the key cannot say which kind of connection is meant.
            if (reachable->is_boolean()) {
                base.reachability = reachable->get<bool>() ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : Engine::NetworkReachability::NotReachable;
            } else {
                report.Error({"services", "internetReachable"}, "expected true or false");
            }
        }
        // Read after internetReachable, so the more precise key wins when both are given: false
        // there and "wifi" here ends as "wifi".
        if (auto named = services->find("reachability"); named != services->end()) {
            std::optional<Engine::NetworkReachability> value;
            // Stays empty for a value that is not a string as well as for a name FromName does not
            // know, so both end in the one error below.
            if (named->is_string()) value = Engine::Reachability::FromName(named->get<std::string>());
            if (value) {
                base.reachability = value;
            } else {
                report.Error({"services", "reachability"}, "expected \"none\", \"carrier\" or \"wifi\"");
            }
        }
    }
    if (auto debug = root.find("debug"); debug != root.end() && debug->is_object()) {
        if (auto fps = debug->find("showFPS"); fps != debug->end()) {
            if (fps->is_boolean()) {
                base.showFPS = fps->get<bool>();
            } else {
                report.Error({"debug", "showFPS"}, "expected true or false");
            }
        }
    }
    if (auto store = root.find("store"); store != root.end() && store->is_object()) {
        // Each key is paired with a pointer to its member of base, so both share the same check.
        // An empty string is still a string and replaces the earlier value.
        for (auto [key, target] : {std::pair{"packageId", &base.packageId}, std::pair{"pageUrl", &base.pageUrl}}) {
            const auto value = store->find(key);
            if (value == store->end()) continue;
            if (value->is_string())
                *target = value->get<std::string>();
            else
                report.Error({"store", key}, "expected a string");
        }
    }
    return base;
}

// Folds the files in order over the defaults. If the content's file has showFPS false and a
// packageId, and the --settings file has only showFPS true, the result is true with the content's
// packageId. An empty list gives the plain defaults.
StartupSettings StartupSettings::FromFiles(const std::vector<Engine::JsonDocument>& files) {
    StartupSettings settings;
    for (const Engine::JsonDocument& file : files) settings = Apply(file, settings);
    return settings;
}

// Returns a reference to the shared instance, so a later Set changes what a holder of it sees;
// copy it to keep a snapshot.
const StartupSettings& StartupSettings::Current() { return CurrentSettings(); }
void StartupSettings::Set(StartupSettings settings) { CurrentSettings() = std::move(settings); }

void StartupSettings::ApplyToPlatform() const {
    // Empty when no file gave a usable value; the engine's own setting is then left untouched.
    if (reachability) Engine::Reachability::Set(*reachability);
}

}  // namespace Pinaveli
