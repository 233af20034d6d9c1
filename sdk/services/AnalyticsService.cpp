/*
 * Answers the analytics calls locally: the dependency check replies from the settings after a set
 * delay, and events go to the event log.
 */
#include "sdk/services/AnalyticsService.h"

#include "sdk/services/EventLog.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {
bool appCreated = false;
int sessionMinutes = 30;
}  // namespace

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const SdkSettings& s = SdkSettings::Current();
    // Decided at the time of the call, so settings changed during the delay do not alter the
    // answer.
    const DependencyStatus status =
        s.analytics.dependenciesAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    MainThreadQueue::Post(s.analytics.latencySeconds, [status, done = std::move(done)] {
        // Set before the listener runs, so AppCreated is already right inside it.
        appCreated = status == DependencyStatus::Available;
        if (done) done(status);
    });
}

const char* AnalyticsService::StatusName(DependencyStatus status) {
    return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

bool AnalyticsService::AppCreated() { return appCreated; }

void AnalyticsService::LogEvent(const std::string& name, const EventParams& params) {
    // Events are recorded whether or not the dependency check has succeeded.
    EventLog::Append("analytics", name, params);
}

void AnalyticsService::SetSessionTimeoutMinutes(int minutes) { sessionMinutes = minutes; }

int AnalyticsService::sessionTimeoutMinutes() { return sessionMinutes; }

void AnalyticsService::Reset() {
    appCreated = false;
    // The same value as the initialiser above; the two must change together.
    sessionMinutes = 30;
}

}  // namespace HalcyraSDK::Services
