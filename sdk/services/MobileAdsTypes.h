#pragma once
#include <map>
#include <string>

namespace HalcyraSDK::Services {

// What the mobile-ads stand-in reports, in the shape the collapsible banner and the app-open
// advertisement read.
struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode;
};

struct AdapterResponseInfo {
    std::string adSourceId;
    std::string adSourceName;
};

struct ResponseInfo {
    std::string description;
    bool hasLoadedAdapter = false;
    AdapterResponseInfo loadedAdapter;
};

struct LoadAdError {
    int code = 0;
    std::string message;
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);

}  // namespace HalcyraSDK::Services
