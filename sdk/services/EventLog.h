#pragma once
#include <filesystem>
#include <string_view>

#include "sdk/services/EventParams.h"

namespace HalcyraSDK::Services {

// What the analytics, attribution and ad-revenue stand-ins "send": one JSON object per line in
// <data folder>/analytics/events.jsonl,
//     {"service": "analytics", "name": "start_day03", "params": {}, "t": 12.5}
// with `t` the real seconds since start-up. The file is opened, appended and closed for each
// event, so a killed game loses nothing that was sent. A write the disk refuses is logged once.
class EventLog {
public:
    EventLog() = delete;

    static void Append(std::string_view service, std::string_view name, const EventParams& params);
    static std::filesystem::path File();
    // Forgets that a failed write was reported (tests).
    static void Reset();
};

}  // namespace HalcyraSDK::Services
