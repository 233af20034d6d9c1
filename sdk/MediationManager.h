/*
 * Declares the single entry point to the three advertisement formats, each held through a Ref,
 * together with the advertising state that the rest of the SDK shares. That state is static, so
 * code such as the event handlers of Interstitials and Rewarded can change it without fetching the
 * instance.
 */
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "sdk/services/EventParams.h"
#include "sdk/services/MediationTypes.h"
#include "shared/singleton/HX_Singleton.h"

namespace HalcyraSDK {

// Forward declarations are enough for the Refs and pointers below; code that uses what the
// accessors return must include the format's own header.
class Banner;
class Interstitials;
class Rewarded;

// The advertising mediation: interstitials, rewarded advertisements and the mediation banner, the
// revenue report of every impression, and the interstitial shown when the player comes back to the
// game. Game screens call:
//
//     MediationManager::Instance()->ShowInterstitials(false, nullptr);       // at a natural break
//     MediationManager::Instance()->ShowRewarded([](bool earned) { ... });   // exactly one answer
class MediationManager : public HX_Singleton<MediationManager> {
public:
    static inline Services::ServiceEvent<bool> onAdsStateChange;
    // These initialisers run once per program, not once per instance, so a value set under one
    // instance is still there for the next unless something resets it.
    static inline bool IsShowingAds = false;
    static inline bool IsInitialize = false;
    static inline bool IsSkipResumeAds = false;

    void InitializeMediation();
    // Leaving out the call-back passes an empty std::function, which Interstitials tests for
    // before it answers.
    void ShowInterstitials(bool isResume, std::function<void(bool)> callBack = nullptr);
    void ShowRewarded(std::function<void(bool)> callBack);
    // Interstitials and Rewarded pass true just before they ask the service to show, and false
    // from their closed and show-failed handlers.
    static void ToggleIsShowingAds(bool isShowing);
    void LoadISBanner();
    void ShowBanner(bool isEnable);
    void LogAdImpression(const Services::EventParams& parameters);
    void LogAdRevenue(const std::string& adsNetwork, const std::string& networkType, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& dictionary);

    Interstitials* interstitials() const;
    Rewarded* rewarded() const;
    Banner* banner() const;
    std::size_t heldImpressions() const { return _listTempImpressionData.size(); }

    static void ResetStatics();

    float countTimeCheckScreenShot = 0;
    int stateCheckScreenShot = 0;
    std::string APP_KEY;
    Services::BannerPosition _bannerPosition = Services::BannerPosition::BOTTOM;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnApplicationFocus(bool hasFocus);
    void SetMetaData();
    void ImpressionDataReadyEvent(const Services::ImpressionData& impressionData);
    void OnFirebaseInitSuccess();
    Engine::Task ReturnToAppCorou();

    std::vector<Services::EventParams> _listTempImpressionData;
    Engine::Ref<Interstitials> _interAd;
    Engine::Ref<Rewarded> _rewardAd;
    Engine::Ref<Banner> _bannerAd;
    std::vector<std::function<void()>> unsubscribe;
};

}  // namespace HalcyraSDK
