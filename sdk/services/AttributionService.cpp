/*
 * Keeps the attribution set-up in file-level variables and turns events and revenue reports into
 * event log lines. Init, Start and the revenue start only record state; the two sending methods
 * write whether or not those ran, so a caller that depends on the order has to ask for the started
 * flags itself.
 */
#include "sdk/services/AttributionService.h"

#include "engine/base/Log.h"
#include "sdk/services/EventLog.h"

namespace HalcyraSDK::Services {
namespace {
std::string hostPrefix;
std::string hostDomain = AttributionService::STANDARD_DOMAIN;
std::string key;
bool isStarted = false;
bool revenueStarted = false;
}  // namespace

void AttributionService::SetHost(const std::string& prefix, const std::string& domain) {
    hostPrefix = prefix;
    hostDomain = domain;
}

// Prefix "eu" with the standard domain gives "eu.attribution.local"; an empty prefix gives the
// bare domain, without a leading dot.
std::string AttributionService::host() { return hostPrefix.empty() ? hostDomain : hostPrefix + "." + hostDomain; }

void AttributionService::Init(const std::string& devKey) {
    key = devKey;
    if (key.empty()) Engine::Log::Warning("attribution: started without a developer key");
}

void AttributionService::Start() { isStarted = true; }

bool AttributionService::started() { return isStarted; }

void AttributionService::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    EventParams params;
    // The map is walked in key order, so parameters are written sorted by name, not as the caller
    // filled them.
    for (const auto& [k, v] : values) params.emplace_back(k, v);
    EventLog::Append("attribution", name, params);
}

void AttributionService::StartAdRevenue() { revenueStarted = true; }

bool AttributionService::adRevenueStarted() { return revenueStarted; }

const char* AttributionService::MediationName(MediationNetwork mediation) {
    // Any value but GoogleAdMob comes out as IronSource, so a new enum value needs its own case
    // here.
    return mediation == MediationNetwork::GoogleAdMob ? "GoogleAdMob" : "IronSource";
}

void AttributionService::LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                                      const std::string& currency, const std::map<std::string, std::string>& extra) {
    // The mediation name is wrapped in std::string because a bare character pointer could select
    // the flag type of EventValue.
    EventLog::Append("adrevenue", "ad_revenue",
                     {{"network", network},
                      {"mediation", std::string(MediationName(mediation))},
                      {"revenue", revenue},
                      {"currency", currency},
                      {"extra", extra}});
}

void AttributionService::Reset() {
    hostPrefix.clear();
    hostDomain = STANDARD_DOMAIN;
    key.clear();
    isStarted = false;
    revenueStarted = false;
}

}  // namespace HalcyraSDK::Services
