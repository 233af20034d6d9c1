#pragma once
#include <map>
#include <string>

namespace HalcyraSDK::Services {

// The attribution and ad-revenue stand-in. Events go to the event log as service "attribution",
// revenue reports as service "adrevenue" (name "ad_revenue").
class AttributionService {
public:
    enum class MediationNetwork { GoogleAdMob, IronSource };

    AttributionService() = delete;

    static constexpr const char* STANDARD_DOMAIN = "attribution.local";
    static void SetHost(const std::string& prefix, const std::string& domain);
    static std::string host();
    static void Init(const std::string& devKey);
    static void Start();
    static bool started();
    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    // The ad-revenue module.
    static void StartAdRevenue();
    static bool adRevenueStarted();
    static void LogAdRevenue(const std::string& network, MediationNetwork mediation, double revenue,
                             const std::string& currency, const std::map<std::string, std::string>& extra);
    static const char* MediationName(MediationNetwork mediation);
    static void Reset();
};

}  // namespace HalcyraSDK::Services
