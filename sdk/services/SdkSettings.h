#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/JsonDocument.h"

namespace HalcyraSDK::Services {

// The SDK layer's settings: the identifiers and keys of the outside services, and every behaviour
// switch of their local stand-ins (fill, latency, advertisement length, consent region and answer,
// remote values). They are read from the "sdk" object of two files: the SDK's defaults
// (sdk-settings.json, shipped beside the content's settings.json) and then the game's settings file,
// whose "sdk" object may override any key. docs/sdk.md lists every key with its fallback.
struct SdkSettings {
    struct Ids {
        std::string mediationAppKey;
        std::string bannerAdUnitId;      // the collapsible banner's unit
        std::string bannerAdUnitIdIos;   // kept for another platform; not used
        std::string bannerTestAdUnitId;  // used instead when debug.bannerIsDebug
        std::string appOpenAdUnitId;
        std::string appOpenAdUnitIdIos;
        std::string appOpenTestAdUnitId;  // used when the app-open unit is empty
        std::string analyticsProjectKey;
        std::string attributionDevKey;
        std::string gameAnalyticsGameKey;
        std::string gameAnalyticsSecretKey;
    };
    struct Debug {
        bool bannerIsDebug = false;
        bool consentIsDebug = false;  // ask for consent as a device in the consent region would
        std::vector<std::string> consentTestDeviceIds;
    };
    // How a shown full-screen advertisement ends without a player (headless runs, the autoplayer).
    enum class AutoFinish { Off, Watched, Skipped };
    struct Ads {
        float latencySeconds = 0.5f;  // load and show answers, real time
        bool fillInterstitial = true;
        bool fillRewarded = true;
        bool fillBanner = true;
        bool fillCollapsibleBanner = true;
        bool fillAppOpen = true;
        bool showFails = false;   // a ready advertisement fails to open
        float lengthSeconds = 5;  // countdown before the close button appears
        AutoFinish autoFinish = AutoFinish::Off;
        bool rewardAfterClose = true;  // the reward notice comes after the closing one, as on phones
        double revenuePerImpression = 0.0021;
        std::string currency = "USD";
        std::string networkName = "LocalNetwork";
    };
    enum class ConsentAnswer { Ask, Accept, Decline };
    struct Consent {
        bool inRegion = false;  // the shipped default: a newcomer outside the region starts at once
        ConsentAnswer answer = ConsentAnswer::Ask;
        float latencySeconds = 0.3f;
        bool requestFails = false;
        bool remember = true;  // keep the answer in <data folder>/consent.json, as the real service does
    };
    struct RemoteConfig {
        std::string file = "remote-config.json";  // in the data folder; missing: the fetch fails
        float latencySeconds = 0.5f;
        bool throttled = false;
    };
    struct Analytics {
        bool dependenciesAvailable = true;
        float latencySeconds = 0.1f;
    };

    Ids ids;
    Debug debug;
    Ads ads;
    Consent consent;
    RemoteConfig remoteConfig;
    Analytics analytics;

    // The settings in force (the defaults above until Set).
    static const SdkSettings& Current();
    static void Set(SdkSettings settings);

    // The defaults file first (every key expected: a missing one is an error naming the file and key,
    // and keeps its fallback), then the overrides of the game's settings files in order (missing keys
    // are fine), already read and parsed by their one reader, which reported any that failed. A
    // defaults file that is absent or broken is one error and changes nothing. The path may be empty.
    static SdkSettings Load(const std::filesystem::path& defaultsFile,
                            const std::vector<Engine::JsonDocument>& settingsFiles);
    // Applies the "sdk" object of `text` onto `base`. With `requireAll`, every key missing from the
    // text is reported. Errors name `fileName`, the key and its line; each is logged, and returned.
    static SdkSettings Apply(const std::string& fileName, const std::string& text, SdkSettings base, bool requireAll,
                             std::vector<std::string>* errors = nullptr);
    // The same for a parsed file; a failed document changes nothing and is not reported again. A key
    // no setting reads, or an "sdk" that is no object, is a warning naming the file and key (also
    // returned in `errors`).
    static SdkSettings Apply(const Engine::JsonDocument& file, SdkSettings base, bool requireAll,
                             std::vector<std::string>* errors = nullptr);
};

}  // namespace HalcyraSDK::Services
