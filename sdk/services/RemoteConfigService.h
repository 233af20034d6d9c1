#pragma once
#include <functional>
#include <map>
#include <string>

namespace HalcyraSDK::Services {

// The remote-configuration stand-in. A fetch reads <data folder>/<remoteConfig.file> (a JSON object
// of key -> number, true/false or text) after the configured latency; a missing or broken file is a
// failed fetch, as a fetch without network is. Activation makes the last fetched values current;
// like the real service, it keeps them across launches (<data folder>/remote-config-activated.json),
// and a key it has never received reads as its in-app default (SetDefaults). Values are held as
// text, as the real service holds them, and converted on reading.
class RemoteConfigService {
public:
    enum class FetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Throttled, Error };
    enum class ValueSource { Static, Default, Remote };
    struct Value {
        ValueSource source = ValueSource::Static;
        std::string text;
        double DoubleValue() const;
        long long LongValue() const;
        bool BooleanValue() const;
        const std::string& StringValue() const { return text; }
    };
    struct FetchInfo {
        FetchStatus lastFetchStatus = FetchStatus::Success;
        FailureReason lastFetchFailureReason = FailureReason::None;
        std::string fetchTime;  // when the last successful fetch happened (UTC, readable)
        std::string throttledEndTime;
    };

    RemoteConfigService() = delete;

    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    // `done` runs on the main thread when the fetch has ended, successful or not.
    static void FetchAsync(double cacheExpirySeconds, std::function<void()> done);
    // `done(changed)` runs on the main thread once the fetched values are current.
    static void ActivateAsync(std::function<void(bool)> done);
    static const FetchInfo& Info();
    static Value GetValue(const std::string& key);
    static void Reset();
};

}  // namespace HalcyraSDK::Services
