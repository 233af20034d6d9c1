#include "sdk/services/RemoteConfigService.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <system_error>

#include "engine/assets/JsonDocument.h"
#include "engine/assets/JsonNumber.h"
#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {

struct State {
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool fetchedPending = false;  // fetched values not yet activated
    bool activeLoaded = false;    // the values activated in earlier launches have been read
    RemoteConfigService::FetchInfo info;
    int fetchesRunning = 0;
    // Problems of the file already logged: the start-up chain fetches twice in a row, and the same
    // broken file is one problem, not one per fetch.
    std::set<std::string> reported;
};

State& S() {
    static State state;
    return state;
}

// The real service keeps the values it last activated on the device, so a launch without network
// still holds them. The stand-in keeps them in the data folder, beside the remote file.
constexpr const char* ACTIVATED_FILE = "remote-config-activated.json";
constexpr std::size_t ACTIVATED_FILE_LIMIT = Engine::FileRead::SETTINGS_LIMIT;

std::filesystem::path ActivatedFile() { return Engine::DataFolder::Path() / ACTIVATED_FILE; }

// Reads them once per launch. A file that cannot be used is logged and left alone: the keys then
// read their in-app defaults until the next activation rewrites it.
void LoadActivated(State& s) {
    if (s.activeLoaded) return;
    s.activeLoaded = true;
    const std::filesystem::path file = ActivatedFile();
    std::string text;
    const Engine::FileRead::Result read = Engine::FileRead::Text(file, ACTIVATED_FILE_LIMIT, text);
    if (read.status == Engine::FileRead::Status::Missing) return;
    if (!read.Ok()) {
        Engine::Log::Error(read.error + "; earlier remote values are not used");
        return;
    }
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(file.filename().string(), std::move(text));
    if (!doc.Ok()) {
        Engine::Log::Error("activated remote values " + doc.Error() + "; earlier remote values are not used");
        return;
    }
    if (!doc.Root().is_object()) {
        Engine::Log::Error("activated remote values file " + file.filename().string() +
                           ": expected an object of key -> text; earlier remote values are not used");
        return;
    }
    for (const auto& [key, value] : doc.Root().items()) {
        if (value.is_string()) {
            s.active[key] = value.get<std::string>();
        } else {
            Engine::Log::Error("activated remote values file " + file.filename().string() + ": key '" + key +
                               "' (line " + std::to_string(doc.LineOf({key})) + "): expected a text; ignored");
        }
    }
}

// Written aside and renamed over the old file, so a killed process leaves the old values or the new.
void SaveActivated(const State& s) {
    const std::filesystem::path file = ActivatedFile();
    std::filesystem::path temp = file;
    temp += ".tmp";
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : s.active) values[key] = value;
    std::error_code error;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << values.dump(2) << '\n';
        if (!out) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) std::filesystem::rename(temp, file, error);
    if (error) {
        std::filesystem::remove(temp, error);
        Engine::Log::Error("file " + file.string() +
                           ": cannot be written; the remote values are kept for this launch only");
    }
}

std::string UtcNow(double plusSeconds = 0) {
    const auto now = std::chrono::system_clock::now() + std::chrono::seconds(static_cast<long long>(plusSeconds));
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void ReportOnce(const std::string& message) {
    if (S().reported.insert(message).second) Engine::Log::Error(message);
}

// The values of the file, or nothing (with one logged cause) when it cannot be used.
std::optional<std::map<std::string, std::string>> ReadValues() {
    const std::filesystem::path file = Engine::DataFolder::Path() / SdkSettings::Current().remoteConfig.file;
    std::string text;
    const Engine::FileRead::Result read = Engine::FileRead::Text(file, Engine::FileRead::SETTINGS_LIMIT, text);
    if (read.status == Engine::FileRead::Status::Missing) return std::nullopt;  // as without network: the fetch fails
    if (!read.Ok()) {
        ReportOnce("remote values " + read.error);
        return std::nullopt;
    }
    const std::string name = file.filename().string();
    const Engine::JsonDocument doc = Engine::JsonDocument::Parse(name, std::move(text));
    if (!doc.Ok()) {
        ReportOnce("remote values " + doc.Error());
        return std::nullopt;
    }
    if (!doc.Root().is_object()) {
        ReportOnce("remote values " +
                   Engine::JsonDocument::ErrorText(name, "", "expected an object of key -> value", 0));
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.Root().items()) {
        std::string why;
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_boolean()) {
            values[key] = value.get<bool>() ? "true" : "false";
        } else if (value.is_number_integer()) {
            if (const std::optional<std::int64_t> n = Engine::JsonNumber::Int64(value, why))
                values[key] = std::to_string(*n);
        } else if (value.is_number()) {
            if (Engine::JsonNumber::Double(value, why)) values[key] = value.dump();
        } else {
            why = "expected a number, true/false or a text";
        }
        // A value the game cannot use is not delivered: the key keeps its default.
        if (!why.empty())
            ReportOnce("remote values " + Engine::JsonDocument::ErrorText(name, key, why, doc.LineOf({key})) +
                       "; ignored");
    }
    return values;
}

}  // namespace

double RemoteConfigService::Value::DoubleValue() const {
    // A text that is no number, or one out of a double's range, reads as 0; like std::stod, leading
    // blanks are skipped and the number ends where it does.
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    return end == begin || errno == ERANGE ? 0 : value;
}

long long RemoteConfigService::Value::LongValue() const {
    // Converting a double beyond the range of long long is undefined; the ends stand for it.
    const double d = DoubleValue();
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

bool RemoteConfigService::Value::BooleanValue() const {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

void RemoteConfigService::SetDefaults(const std::map<std::string, std::string>& defaults) {
    for (const auto& [k, v] : defaults) S().defaults[k] = v;
}

void RemoteConfigService::FetchAsync(double /*cacheExpirySeconds*/, std::function<void()> done) {
    S().info.lastFetchStatus = FetchStatus::Pending;
    ++S().fetchesRunning;
    MainThreadQueue::Post(SdkSettings::Current().remoteConfig.latencySeconds, [done = std::move(done)] {
        State& s = S();
        --s.fetchesRunning;
        if (SdkSettings::Current().remoteConfig.throttled) {
            s.info.lastFetchStatus = FetchStatus::Failure;
            s.info.lastFetchFailureReason = FailureReason::Throttled;
            s.info.throttledEndTime = UtcNow(3600);
        } else if (auto values = ReadValues()) {
            s.fetched = std::move(*values);
            s.fetchedPending = true;
            s.info.lastFetchStatus = FetchStatus::Success;
            s.info.lastFetchFailureReason = FailureReason::None;
            s.info.fetchTime = UtcNow();
        } else {
            s.info.lastFetchStatus = FetchStatus::Failure;
            s.info.lastFetchFailureReason = FailureReason::Error;
        }
        if (done) done();
    });
}

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
    MainThreadQueue::Post(0, [done = std::move(done)] {
        State& s = S();
        LoadActivated(s);
        const bool changed = s.fetchedPending && s.fetched != s.active;
        if (s.fetchedPending) s.active = s.fetched;
        s.fetchedPending = false;
        if (changed) SaveActivated(s);
        if (done) done(changed);
    });
}

const RemoteConfigService::FetchInfo& RemoteConfigService::Info() { return S().info; }

RemoteConfigService::Value RemoteConfigService::GetValue(const std::string& key) {
    State& s = S();
    LoadActivated(s);
    if (auto it = s.active.find(key); it != s.active.end()) return {ValueSource::Remote, it->second};
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return {ValueSource::Default, it->second};
    return {};
}

void RemoteConfigService::Reset() { S() = State{}; }

}  // namespace HalcyraSDK::Services
