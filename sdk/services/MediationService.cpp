/*
 * Answers mediation calls from one shared state object. A load or show request checks and sets
 * flags there, then posts its outcome to MainThreadQueue, where a lambda reads the state again and
 * raises the matching event. Interstitials and rewarded videos share one `showing` flag, so a
 * second full-screen show is refused while the first is open; the banner has a view of its own.
 * Interstitial and banner loads fail unless Init has completed by the time their answer runs,
 * whereas the first rewarded load is started by Init itself.
 */
#include "sdk/services/MediationService.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/BannerStripView.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {

struct State {
    MediationEvents events;
    std::map<std::string, std::string> metaData;
    bool consent = false;
    bool isInit = false;
    // Set as soon as Init is called, while `isInit` waits for the posted answer; a second Init
    // during the latency is therefore ignored too.
    bool initStarted = false;
    bool paused = false;
    bool interstitialReady = false;
    bool interstitialLoading = false;
    bool rewardedAvailable = false;
    bool rewardedLoading = false;
    // True from opening an overlay until its posted close handler runs; shows requested in between
    // end in a 509 error.
    bool showing = false;
    BannerStripView banner;
    int bannerRequests = 0;
    // Each Reset starts a new generation; answers of an older one are dropped.
    int generation = 0;
};

// Reset assigns into this same object, so a reference taken before a Reset stays valid but then
// sees the fresh values.
State& S() {
    static State state;
    return state;
}

const SdkSettings& Config() { return SdkSettings::Current(); }

AdInfo InfoFor(const std::string& adUnit) {
    AdInfo info;
    info.adNetwork = Config().ads.networkName;
    info.instanceName = Config().ads.networkName + " " + adUnit;
    info.instanceId = "0";
    info.adUnit = adUnit;
    info.revenue = Config().ads.revenuePerImpression;
    return info;
}

// Posts `action` unless the service has been reset in the meantime.
void Later(float delay, std::function<void()> action) {
    // Taken when posting, not when running: work posted in generation 3 finds 4 after one Reset
    // and does nothing.
    const int generation = S().generation;
    MainThreadQueue::Post(delay, [generation, action = std::move(action)] {
        if (S().generation == generation) action();
    });
}

void ReportImpression(const AdInfo& info) {
    ImpressionData data{info.adNetwork, info.instanceName, info.instanceId, info.adUnit, info.revenue};
    S().events.impressionDataReady.Raise(data);
}

// Keeps one rewarded video in stock. It is entered from Init, after a video closes, and from its
// own retry; the guard makes overlapping calls harmless. With a latency of 1 s, a no-fill is
// followed by the next answer about 6 s later: 5 s of waiting plus the new latency.
void LoadRewarded() {
    State& s = S();
    if (s.rewardedLoading || s.rewardedAvailable) return;
    s.rewardedLoading = true;
    Later(Config().ads.latencySeconds, [] {
        State& st = S();
        st.rewardedLoading = false;
        if (Config().ads.fillRewarded) {
            st.rewardedAvailable = true;
            st.events.rewardedAvailable.Raise(InfoFor("rewarded_video"));
        } else {
            st.events.rewardedUnavailable.Raise();
            Later(MediationService::RETRY_SECONDS, LoadRewarded);
        }
    });
}

}  // namespace

MediationEvents& MediationService::Events() { return S().events; }

void MediationService::ValidateIntegration() {
    Engine::Log::Info("mediation: integration of the local network is complete");
}

void MediationService::SetConsent(bool consent) { S().consent = consent; }

void MediationService::SetMetaData(const std::string& key, const std::string& value) { S().metaData[key] = value; }

// Looks up with find, so asking for an unknown key adds no entry; the result is then an empty
// text, the same as for a key stored with an empty value.
std::string MediationService::MetaData(const std::string& key) {
    auto it = S().metaData.find(key);
    return it == S().metaData.end() ? "" : it->second;
}

std::string MediationService::PluginVersion() { return "local-1.0"; }

// Only the first call counts until Reset. An empty key is logged but does not stop the
// initialisation.
void MediationService::Init(const std::string& appKey) {
    State& s = S();
    if (s.initStarted) return;
    s.initStarted = true;
    if (appKey.empty()) Engine::Log::Warning("mediation: initialised without an application key");
    Later(Config().ads.latencySeconds, [] {
        // Set before the event, so handlers that ask initialized() already get true.
        S().isInit = true;
        S().events.initCompleted.Raise();
        LoadRewarded();
    });
}

bool MediationService::initialized() { return S().isInit; }

void MediationService::ShouldTrackNetworkState(bool) {}

void MediationService::OnApplicationPause(bool paused) { S().paused = paused; }

bool MediationService::applicationPaused() { return S().paused; }

// A call made while an interstitial is loading or ready is dropped without any event.
// Initialisation is checked when the answer runs, so a load requested slightly too early still
// succeeds if Init completes within the latency.
void MediationService::LoadInterstitial() {
    State& s = S();
    if (s.interstitialLoading || s.interstitialReady) return;
    s.interstitialLoading = true;
    Later(Config().ads.latencySeconds, [] {
        State& st = S();
        // Cleared before the events, so a load-failed handler can call LoadInterstitial again
        // straight away.
        st.interstitialLoading = false;
        if (!st.isInit) {
            st.events.interstitialLoadFailed.Raise({510, "Mediation not initialised"});
        } else if (!Config().ads.fillInterstitial) {
            st.events.interstitialLoadFailed.Raise({509, "No fill"});
        } else {
            st.interstitialReady = true;
            st.events.interstitialReady.Raise(InfoFor("interstitial"));
        }
    });
}

bool MediationService::IsInterstitialReady() { return S().interstitialReady; }

void MediationService::ShowInterstitial() {
    State& s = S();
    const AdInfo info = InfoFor("interstitial");
    if (!s.interstitialReady || s.showing) {
        Later(0, [info] { S().events.interstitialShowFailed.Raise({509, "No ads to show"}, info); });
        return;
    }
    // A failing show leaves the advertisement loaded; with ads.showFails every try fails alike.
    if (Config().ads.showFails) {
        Later(Config().ads.latencySeconds, [info] {
            S().events.interstitialShowFailed.Raise({520, "Show failed"}, info);
        });
        return;
    }
    // The loaded advertisement is used up here. Closing it starts no new load, unlike a rewarded
    // video, so the caller must ask for the next one.
    s.interstitialReady = false;
    s.showing = true;
    AdOverlay::Request request;
    request.formatLabel = "Interstitial";
    request.networkName = info.adNetwork;
    request.lengthSeconds = Config().ads.lengthSeconds;
    request.onClicked = [info] { S().events.interstitialClicked.Raise(info); };
    request.onClosed = [info](bool) {
        Later(0, [info] {
            // Cleared before the event, so a closed handler may show another advertisement at
            // once.
            S().showing = false;
            S().events.interstitialClosed.Raise(info);
        });
    };
    AdOverlay::Open(std::move(request));
    Later(0, [info] {
        S().events.interstitialOpened.Raise(info);
        S().events.interstitialShowSucceeded.Raise(info);
        ReportImpression(info);
    });
}

bool MediationService::IsRewardedVideoAvailable() { return S().rewardedAvailable; }

// Follows the same steps as ShowInterstitial, but the overlay reports whether the video was
// watched, and closing it starts the next load.
void MediationService::ShowRewardedVideo() {
    State& s = S();
    const AdInfo info = InfoFor("rewarded_video");
    if (!s.rewardedAvailable || s.showing) {
        Later(0, [info] { S().events.rewardedShowFailed.Raise({509, "No ads to show"}, info); });
        return;
    }
    if (Config().ads.showFails) {
        Later(Config().ads.latencySeconds, [info] { S().events.rewardedShowFailed.Raise({520, "Show failed"}, info); });
        return;
    }
    s.rewardedAvailable = false;
    s.showing = true;
    AdOverlay::Request request;
    request.formatLabel = "Rewarded video";
    request.networkName = info.adNetwork;
    request.rewarded = true;
    request.lengthSeconds = Config().ads.lengthSeconds;
    request.onClicked = [info] { S().events.rewardedClicked.Raise(info); };
    request.onClosed = [info](bool watched) {
        auto closed = [info] {
            S().showing = false;
            S().events.rewardedClosed.Raise(info);
            // Passes the guard in LoadRewarded because `rewardedAvailable` was cleared when the
            // show began.
            LoadRewarded();
        };
        auto rewarded = [info] { S().events.rewardedRewarded.Raise(info); };
        // A video left early raises only the closed event. A watched one raises both, and
        // `rewardAfterClose` picks which is posted first, so game code can be tried against either
        // order.
        if (!watched) {
            Later(0, closed);
        } else if (Config().ads.rewardAfterClose) {
            Later(0, closed);
            Later(0, rewarded);
        } else {
            Later(0, rewarded);
            Later(0, closed);
        }
    };
    AdOverlay::Open(std::move(request));
    Later(0, [info] {
        S().events.rewardedOpened.Raise(info);
        // The single video in stock is now being shown; availability is announced again only after
        // the close and a filled load.
        S().events.rewardedUnavailable.Raise();
        ReportImpression(info);
    });
}

// The position is not used. Calls are counted even when the load later fails, and there is no
// guard against overlapping loads: each one gets its own answer.
void MediationService::LoadBanner(BannerPosition) {
    ++S().bannerRequests;
    Later(Config().ads.latencySeconds, [] {
        State& st = S();
        const AdInfo info = InfoFor("banner");
        if (!st.isInit) {
            st.events.bannerLoadFailed.Raise({510, "Mediation not initialised"});
            return;
        }
        if (!Config().ads.fillBanner) {
            st.events.bannerLoadFailed.Raise({606, "No fill"});
            return;
        }
        // The strip is built once and reused while it has a root, so later loads only make it
        // visible and raise their events.
        if (!st.banner.root())
            st.banner.Build("banner by " + info.adNetwork, [info] {
                // The advertiser's page opens outside the game.
                S().events.bannerClicked.Raise(info);
                S().events.bannerLeftApplication.Raise(info);
            });
        // A filled load shows the strip even if HideBanner was called during the latency.
        st.banner.SetVisible(true);
        st.events.bannerLoaded.Raise(info);
        ReportImpression(info);
    });
}

void MediationService::DisplayBanner() { S().banner.SetVisible(true); }

void MediationService::HideBanner() { S().banner.SetVisible(false); }

void MediationService::DestroyBanner() { S().banner.Destroy(); }

bool MediationService::bannerShown() { return S().banner.visible(); }

int MediationService::bannerLoadRequests() { return S().bannerRequests; }

void MediationService::Reset() {
    State& s = S();
    // Read before the state is overwritten: State{} would put the number back to 0, and answers
    // posted in generation 0 would then count as current.
    const int generation = s.generation + 1;
    s.banner.Destroy();
    // The overlay lives in its own game object, outside State, so replacing the state would leave
    // it on screen.
    if (AdOverlay* shown = AdOverlay::Current()) Engine::GameObject::Destroy(shown->gameObject());
    s = State{};
    s.generation = generation;
}

}  // namespace HalcyraSDK::Services
