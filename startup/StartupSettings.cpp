#include "startup/StartupSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonDocument.h"
#include "engine/base/Log.h"

namespace Pinaveli {

namespace {
StartupSettings& CurrentSettings() {
    static StartupSettings settings;
    return settings;
}

void Report(std::vector<std::string>* errors, const std::string& message) {
    Engine::Log::Error(message);
    if (errors) errors->push_back(message);
}

std::string Where(const Engine::JsonDocument& doc, const std::string& section, const std::string& key) {
    const int line = doc.LineOf({section, key});
    return "file " + doc.FileName() + (line > 0 ? ": line " + std::to_string(line) : std::string()) + ": " + section +
           "." + key;
}
}  // namespace

StartupSettings StartupSettings::Apply(const std::string& fileName, const std::string& text, StartupSettings base,
                                       std::vector<std::string>* errors) {
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(fileName, text);
    if (!doc.Ok()) {
        Report(errors, doc.Error() + "; its start-up settings are ignored");
        return base;
    }
    const nlohmann::json& root = doc.Root();
    if (!root.is_object()) return base;
    if (auto services = root.find("services"); services != root.end() && services->is_object()) {
        if (auto reachable = services->find("internetReachable"); reachable != services->end()) {
            if (reachable->is_boolean()) {
                base.reachability = reachable->get<bool>() ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : Engine::NetworkReachability::NotReachable;
            } else {
                Report(errors, Where(doc, "services", "internetReachable") + ": expected true or false");
            }
        }
        if (auto named = services->find("reachability"); named != services->end()) {
            std::optional<Engine::NetworkReachability> value;
            if (named->is_string()) value = Engine::Reachability::FromName(named->get<std::string>());
            if (value) {
                base.reachability = value;
            } else {
                Report(errors, Where(doc, "services", "reachability") + ": expected \"none\", \"carrier\" or \"wifi\"");
            }
        }
    }
    if (auto debug = root.find("debug"); debug != root.end() && debug->is_object()) {
        if (auto fps = debug->find("showFPS"); fps != debug->end()) {
            if (fps->is_boolean()) {
                base.showFPS = fps->get<bool>();
            } else {
                Report(errors, Where(doc, "debug", "showFPS") + ": expected true or false");
            }
        }
    }
    return base;
}

StartupSettings StartupSettings::Load(const std::vector<std::filesystem::path>& files) {
    StartupSettings settings;
    for (const std::filesystem::path& file : files) {
        if (file.empty()) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Engine::Log::Error("file " + file.string() + ": cannot be read; its start-up settings are ignored");
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        settings = Apply(file.string(), text.str(), settings);
    }
    return settings;
}

const StartupSettings& StartupSettings::Current() { return CurrentSettings(); }
void StartupSettings::Set(StartupSettings settings) { CurrentSettings() = std::move(settings); }

void StartupSettings::ApplyToPlatform() const {
    if (reachability) Engine::Reachability::Set(*reachability);
}

}  // namespace Pinaveli
