#pragma once
#include <string>

#include "shared/singleton/HX_Singleton.h"

namespace HalcyraSDK {

// Brings up the attribution and game-analytics services and offers the two static senders the rest
// of the SDK uses: attribution events (PushAFEvent) and plain analytics events (AddTrackingEvent).
class SDKManager : public HX_Singleton<SDKManager> {
public:
    static void PushAFEvent(const std::string& eventName);
    static void AddTrackingEvent(const std::string& log);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace HalcyraSDK
