/*
 * Holds the functions the game connects and the release event, so SDK code can query the loading
 * screen or ask for the notice without depending on either. Setting a function replaces the
 * earlier one, and an empty one disconnects it.
 */
#include "sdk/SDKHost.h"

#include "sdk/HX_Utils.h"
#include "shared/util/Swallow.h"

namespace HalcyraSDK {
namespace {
std::function<bool()> loadingQuery;
std::function<void()> noAdsNotice;
// Constructed on first use, so it is ready even for a caller that runs during static
// initialisation.
Services::ServiceEvent<bool>& Release() {
    static Services::ServiceEvent<bool> event;
    return event;
}
}  // namespace

void SDKHost::SetLoadingQuery(std::function<bool()> isLoading) { loadingQuery = std::move(isLoading); }

bool SDKHost::IsLoading() { return loadingQuery ? loadingQuery() : false; }

Services::ServiceEvent<bool>& SDKHost::onReleaseLoading() { return Release(); }

void SDKHost::HideLoadingImmediately(bool waitMinTime) {
    // The loading screen's own failures are its business; the SDK goes on either way.
    Swallow::Run("SDKHost: releasing the loading screen", [waitMinTime] { Release().Raise(waitMinTime); });
}

void SDKHost::SetNoAdsNotice(std::function<void()> show) { noAdsNotice = std::move(show); }

void SDKHost::ShowNoAdsAvailable() {
    if (noAdsNotice) {
        noAdsNotice();
    } else {
        HX_Utils::Log("no advertisement available (no notice is connected)");
    }
}

void SDKHost::Reset() {
    loadingQuery = nullptr;
    noAdsNotice = nullptr;
    // The event object itself stays, so references handed out by onReleaseLoading remain valid.
    Release().Clear();
}

}  // namespace HalcyraSDK
