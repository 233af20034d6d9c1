#pragma once
#include <functional>
#include <string>

#include "sdk/services/EventParams.h"

namespace HalcyraSDK::Services {

// The analytics stand-in. Its dependency check answers after the configured latency with the
// configured status; events are written to the event log as service "analytics".
class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableOther };

    AnalyticsService() = delete;

    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static const char* StatusName(DependencyStatus status);
    // The default application object becomes usable once the check said Available.
    static bool AppCreated();
    static void LogEvent(const std::string& name, const EventParams& params = {});
    static void SetSessionTimeoutMinutes(int minutes);
    static int sessionTimeoutMinutes();
    static void Reset();
};

}  // namespace HalcyraSDK::Services
