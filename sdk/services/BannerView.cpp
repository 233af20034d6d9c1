/*
 * Answers banner requests after the configured latency and draws a filled one as a strip. The
 * working state sits in a shared Impl that posted answers hold weakly, so deleting the view
 * silences answers still waiting. LoadAd can be repeated: each fill reuses the strip and raises
 * the loaded, impression and paid events again.
 */
#include "sdk/services/BannerView.h"

#include <cmath>

#include "sdk/services/BannerStripView.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {

struct BannerView::Impl {
    // Back pointer for raising the view's events, cleared by the destructor. It stays right
    // because the view cannot be copied.
    BannerView* owner = nullptr;
    std::string unitId;
    BannerStripView strip;
    ResponseInfo response;
    AdRequest last;
    int requests = 0;
    bool destroyed = false;
};

BannerView::BannerView(std::string adUnitId, Position) : impl(std::make_shared<Impl>()) {
    impl->owner = this;
    impl->unitId = std::move(adUnitId);
}

BannerView::~BannerView() {
    // The strip's canvas outlives scene changes, so it has to be removed explicitly.
    impl->strip.Destroy();
    impl->owner = nullptr;
}

void BannerView::LoadAd(const AdRequest& request) {
    impl->last = request;
    ++impl->requests;
    std::weak_ptr<Impl> weak = impl;
    MainThreadQueue::Post(SdkSettings::Current().ads.latencySeconds, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed || !self->owner) return;
        BannerView& view = *self->owner;
        const SdkSettings::Ads& ads = SdkSettings::Current().ads;
        if (!ads.fillCollapsibleBanner) {
            // A no-fill leaves an earlier strip and its response as they were.
            view.onBannerAdLoadFailed.Raise({3, "No fill."});
            return;
        }
        self->response.description = "local banner response for " + self->unitId;
        self->response.hasLoadedAdapter = true;
        self->response.loadedAdapter = {"local-source-1", ads.networkName};
        // The caption is fixed at the first fill; a network name changed later shows only after a
        // rebuild.
        if (!self->strip.root())
            self->strip.Build("collapsible banner by " + ads.networkName, [weak] {
                if (auto s = weak.lock(); s && s->owner) s->owner->onAdClicked.Raise();
            });
        // Runs for a reused strip too, so a fill brings back one that Hide turned off.
        self->strip.SetVisible(true);
        view.onBannerAdLoaded.Raise();
        view.onAdImpressionRecorded.Raise();
        view.onAdPaid.Raise(
            {static_cast<long long>(std::llround(ads.revenuePerImpression * 1'000'000.0)), ads.currency});
    });
}

void BannerView::Show() { impl->strip.SetVisible(true); }

void BannerView::Hide() { impl->strip.SetVisible(false); }

void BannerView::Destroy() {
    // This is final: a later LoadAd still counts as a request, but its answer is dropped without
    // an event.
    impl->destroyed = true;
    impl->strip.Destroy();
}

ResponseInfo BannerView::GetResponseInfo() const { return impl->response; }

const std::string& BannerView::adUnitId() const { return impl->unitId; }

int BannerView::requestCount() const { return impl->requests; }

const AdRequest& BannerView::lastRequest() const { return impl->last; }

bool BannerView::visible() const { return impl->strip.visible(); }

}  // namespace HalcyraSDK::Services
