/*
 * Builds the manager objects of the SDK and clears its static state. Install stores the settings
 * and the preference store first, then creates objects that survive scene loads. ResetAll empties
 * the queue of delayed answers, then the services, then the statics of the managers and the host.
 */
#include "sdk/SDKSetup.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/Banner.h"
#include "sdk/FirebaseManager.h"
#include "sdk/HX_Data.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "sdk/Rewarded.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKManager.h"
#include "sdk/UMPManager.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AttributionService.h"
#include "sdk/services/ConsentService.h"
#include "sdk/services/EventLog.h"
#include "sdk/services/GameAnalyticsService.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/MediationService.h"
#include "sdk/services/MobileAdsService.h"
#include "sdk/services/RemoteConfigService.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK {

using Engine::GameObject;

namespace {
// Creates a named object that outlives scene changes and returns the component put on it.
template <class T>
T* Make(const char* name) {
    GameObject* go = GameObject::Create(name);
    Engine::World::Get().DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}
}  // namespace

void SDKSetup::Install(const Services::SdkSettings& settings, Engine::PreferenceStore* store) {
    // Must come before the components are made: UMPManager::Awake and SDKManager::Start read the
    // current settings.
    Services::SdkSettings::Set(settings);
    HX_Data::SetPreferenceStore(store);
    Make<SDKManager>("SDKManager");
    Make<FirebaseManager>("FirebaseManager");
    Make<AdMobBanner>("AdMobBanner");
    GameObject* mediation = GameObject::Create("MediationManager");
    Engine::World::Get().DontDestroyOnLoad(mediation);
    // The three formats go on the object before MediationManager, so they are already beside it
    // when it is added.
    mediation->AddComponent<Interstitials>();
    mediation->AddComponent<Rewarded>();
    mediation->AddComponent<Banner>();
    mediation->AddComponent<MediationManager>();
    Make<AppOpenAdManager>("AppOpenAdManager");
    Make<UMPManager>("UMPManager");
}

void SDKSetup::ResetAll() {
    // Goes first so that no delayed answer can write into state cleared below. A dependency check
    // still waiting would otherwise set appCreated again after AnalyticsService::Reset.
    Services::MainThreadQueue::Clear();
    Services::MediationService::Reset();
    Services::ConsentService::Reset();
    Services::MobileAdsService::Reset();
    Services::RemoteConfigService::Reset();
    Services::AnalyticsService::Reset();
    Services::AttributionService::Reset();
    Services::GameAnalyticsService::Reset();
    Services::EventLog::Reset();
    FirebaseManager::ResetStatics();
    MediationManager::ResetStatics();
    // Drops the hooks the game connected, so they must be connected again before the SDK is used
    // another time.
    SDKHost::Reset();
    FirebaseManager::Reset();
    SDKManager::Reset();
    AdMobBanner::Reset();
    MediationManager::Reset();
}

}  // namespace HalcyraSDK
