/*
 * Starts the game-analytics and attribution services from one persistent object and forwards
 * events. Awake sets the attribution host before Start initialises that service. Attribution
 * events go straight to their service, while tracking events pass through the FirebaseManager
 * instance.
 */
#include "sdk/SDKManager.h"

#include "engine/object/World.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Utils.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/GameAnalyticsService.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK {

using Services::AttributionService;

void SDKManager::Awake() {
    AttributionService::SetHost("", AttributionService::STANDARD_DOMAIN);
    Engine::World::Get().DontDestroyOnLoad(gameObject());
}

void SDKManager::Start() {
    // Read at this moment, so the settings must have been set before the first Start.
    const Services::SdkSettings::Ids& ids = Services::SdkSettings::Current().ids;
    Services::GameAnalyticsService::Initialize(ids.gameAnalyticsGameKey, ids.gameAnalyticsSecretKey);
    HX_Utils::Log("GameAnalytics started");
    AttributionService::Init(ids.attributionDevKey);
    AttributionService::Start();
    AttributionService::StartAdRevenue();
    HX_Utils::Log("AppsFlyer AdRevenue started");
}

void SDKManager::OnDestroy() { HX_Singleton<SDKManager>::OnDestroy(); }

void SDKManager::PushAFEvent(const std::string& eventName) {
    AttributionService::SendEvent(eventName, {});
    HX_Utils::Log("af_sendEvent " + eventName);
}

void SDKManager::AddTrackingEvent(const std::string& log) {
    // With no FirebaseManager instance the event is dropped, and nothing is logged.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent(log);
}

}  // namespace HalcyraSDK
