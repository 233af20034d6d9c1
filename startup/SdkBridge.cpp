/*
 * Wires the SDK layer to the screens and the game flow through small callbacks, then installs the
 * SDK. The callbacks capture nothing and look up the manager they need on each call, so they may
 * be set before those managers exist and do nothing, or answer false, while one is absent.
 * DisconnectSdk clears the same connections and resets the SDK, and each ConnectSdk should be
 * paired with it.
 */
#include "startup/SdkBridge.h"

#include <filesystem>
#include <vector>

#include "core/game/GameFlowHooks.h"
#include "core/ui/BannerHook.h"
#include "core/ui/UIManager.h"
#include "startup/LoadingScreenUI.h"
#include "engine/app/CommandLine.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "sdk/SDKHost.h"
#include "sdk/SDKSetup.h"
#include "sdk/services/SdkSettings.h"

namespace Pinaveli {

namespace {
// Id of the release listener, kept between ConnectSdk and DisconnectSdk. There is room for one
// only: connecting twice in a row would lose the first id, and that listener could no longer be
// removed.
int releaseListener = 0;
}

void ConnectSdk(const Engine::AppOptions& options, const std::vector<Engine::JsonDocument>& settingsFiles,
                Engine::PreferenceStore* store) {
    HalcyraSDK::SDKHost::SetLoadingQuery([] {
        CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
        return ui && ui->IsLoading();
    });
    releaseListener = HalcyraSDK::SDKHost::onReleaseLoading().Add([](bool waitMinTime) {
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->HideLoadingImmediately(waitMinTime);
    });
    // The loading screen polls this while it waits out its minimum time. With 2.5 seconds reached
    // but the launch advertisement still on screen, it stays up until this turns false.
    CoreUI::LoadingScreenUI::coveredBy = [] {
        const AppOpenAdManager* launchAd = AppOpenAdManager::Instance();
        return launchAd && launchAd->onScreen();
    };
    HalcyraSDK::SDKHost::SetNoAdsNotice([] {
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->ShowNoAdsAvailable();
    });
    CoreUI::BannerHook::Set([] {
        if (HalcyraSDK::AdMobBanner* banner = HalcyraSDK::AdMobBanner::Instance()) banner->ReloadBanner();
    });
    // The day and customer flow reports its progress through the analytics manager and asks the
    // mediation for the break after a customer.
    GameFlowHooks hooks = GameFlowHooks::Current();
    // The hooks are a copy of the current set with five members replaced, so the others keep their
    // values; nothing takes effect until Install.
    hooks.logEndDayEvent = [](int day) {
        if (HalcyraSDK::FirebaseManager* analytics = HalcyraSDK::FirebaseManager::Instance())
            analytics->LogEndDayEvent(day);
    };
    hooks.logCustomerEndEvent = [](int customer, int day) {
        if (HalcyraSDK::FirebaseManager* analytics = HalcyraSDK::FirebaseManager::Instance())
            analytics->LogCustomerEndEvent(customer, day);
    };
    hooks.logStartDayEvent = [](int day) {
        if (HalcyraSDK::FirebaseManager* analytics = HalcyraSDK::FirebaseManager::Instance())
            analytics->LogStartDayEvent(day);
    };
    hooks.logCustomerStartEvent = [](int customer, int day) {
        if (HalcyraSDK::FirebaseManager* analytics = HalcyraSDK::FirebaseManager::Instance())
            analytics->LogCustomerStartEvent(customer, day);
    };
    hooks.showInterstitial = [] {
        if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
            mediation->ShowInterstitials(false, nullptr);
    };
    GameFlowHooks::Install(std::move(hooks));

    const std::filesystem::path content = options.contentDir;
    // An empty content folder must give an empty path: joining it with the file name would yield a
    // relative path, looked up in the working directory.
    const std::filesystem::path defaults = content.empty() ? std::filesystem::path() : content / "sdk-settings.json";
    // Comes last, so the SDK finds its callbacks in place from the start. The store is passed as a
    // bare pointer, so the caller keeps it alive until DisconnectSdk.
    HalcyraSDK::SDKSetup::Install(HalcyraSDK::Services::SdkSettings::Load(defaults, settingsFiles), store);
}

void DisconnectSdk() {
    CoreUI::BannerHook::Clear();
    // Clears only the five hooks set by ConnectSdk and puts the rest back as they were.
    GameFlowHooks hooks = GameFlowHooks::Current();
    hooks.logEndDayEvent = {};
    hooks.logCustomerEndEvent = {};
    hooks.logStartDayEvent = {};
    hooks.logCustomerStartEvent = {};
    hooks.showInterstitial = {};
    GameFlowHooks::Install(std::move(hooks));
    HalcyraSDK::SDKHost::onReleaseLoading().Remove(releaseListener);
    releaseListener = 0;
    HalcyraSDK::SDKHost::SetLoadingQuery({});
    CoreUI::LoadingScreenUI::coveredBy = {};
    HalcyraSDK::SDKHost::SetNoAdsNotice({});
    HalcyraSDK::SDKSetup::ResetAll();
}

}  // namespace Pinaveli
