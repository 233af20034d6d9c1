/*
 * Turns one event into a line of JSON and appends it to the log, creating the folder if needed.
 * Callers get no result: a failure goes to the engine log, and a shared flag holds a run of
 * failures to one message.
 */
#include "sdk/services/EventLog.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/time/Time.h"

namespace HalcyraSDK::Services {
namespace {

bool failureReported = false;

nlohmann::ordered_json ToJson(const EventValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
                nlohmann::ordered_json object = nlohmann::ordered_json::object();
                for (const auto& [key, text] : v) object[key] = text;
                return object;
            } else {
                return nlohmann::ordered_json(v);
            }
        },
        value);
}

}  // namespace

std::filesystem::path EventLog::File() { return Engine::DataFolder::Path() / "analytics" / "events.jsonl"; }

void EventLog::Append(std::string_view service, std::string_view name, const EventParams& params) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["service"] = std::string(service);
    line["name"] = std::string(name);
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated key leaves one entry, with the later value in the first one's place.
    for (const auto& [key, value] : params) p[key] = ToJson(value);
    line["params"] = std::move(p);
    line["t"] = Engine::Time::realtimeSinceStartup();

    const std::filesystem::path file = File();
    std::error_code ec;
    // The error code keeps this from throwing; it is not examined because a missing folder makes
    // the open below fail.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    // Indent -1 keeps the object on one line, as the format needs, and the replace handler
    // substitutes invalid UTF-8 where dump would otherwise throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        if (!failureReported)
            Engine::Log::Error("analytics log " + file.string() + ": cannot append; events are not recorded");
        failureReported = true;
        return;
    }
    // A success re-arms the message: two failures, a success and another failure log two errors.
    failureReported = false;
}

void EventLog::Reset() { failureReported = false; }

}  // namespace HalcyraSDK::Services
