/*
 * Runs one advertisement overlay from opening to its closing report. Open builds the view, puts
 * this component on the view's root object and connects the buttons. Update drives the countdown
 * and the automatic endings, and both kinds of ending meet in Finish, where the first one wins.
 */
#include "sdk/services/AdOverlay.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "sdk/services/SdkSettings.h"

namespace HalcyraSDK::Services {
namespace {
// Held as a Ref, so Current gives null after the overlay is destroyed and Finish need not clear
// it.
Engine::Ref<AdOverlay>& Shown() {
    static Engine::Ref<AdOverlay> shown;
    return shown;
}
}  // namespace

AdOverlay* AdOverlay::Open(Request request) {
    AdOverlayView view;
    view.Build(request.formatLabel, request.networkName, request.rewarded);
    Engine::GameObject* root = view.root();
    Engine::World::Get().DontDestroyOnLoad(root);
    auto* overlay = root->AddComponent<AdOverlay>();
    // Moved only now, because view.Build above still reads the labels from it.
    overlay->request = std::move(request);
    overlay->drawing = view;
    overlay->remaining = overlay->request.lengthSeconds;
    overlay->drawing.SetCountdown(static_cast<int>(std::ceil(overlay->remaining)), overlay->request.rewarded);
    Engine::Ref<AdOverlay> self = overlay;
    overlay->drawing.closeButton()->onClick().AddListener([self] {
        if (self) self->Close();
    });
    if (auto* skip = overlay->drawing.skipButton())
        skip->onClick().AddListener([self] {
            if (self) self->Skip();
        });
    overlay->drawing.adButton()->onClick().AddListener([self] {
        if (self) self->Click();
    });
    // Queued rather than called here, so the caller has the overlay in hand before onClosed runs.
    if (SdkSettings::Current().ads.autoFinish == SdkSettings::AutoFinish::Skipped) overlay->skipQueued = true;
    Shown() = overlay;
    return overlay;
}

AdOverlay* AdOverlay::Current() { return Shown().Get(); }

void AdOverlay::Update() {
    if (finished) return;
    if (skipQueued) {
        // Shown for one frame, then given up, as a player who closes at once would.
        skipQueued = false;
        Skip();
        return;
    }
    if (remaining > 0) {
        remaining -= Engine::Time::unscaledDeltaTime();
        // Rounds up: 4.2 s left reads as 5, and 0 appears only when the time has run out. The text
        // is rewritten only when this whole number changes, not every frame.
        const int seconds = static_cast<int>(std::ceil(remaining));
        if (seconds != shownSeconds) {
            shownSeconds = seconds;
            drawing.SetCountdown(seconds, request.rewarded);
        }
        // Reached at most once, since the outer test fails from the next frame on.
        if (remaining <= 0) {
            drawing.ShowClose();
            if (SdkSettings::Current().ads.autoFinish == SdkSettings::AutoFinish::Watched) Close();
        }
    }
}

void AdOverlay::Close() {
    // The close button only exists once the countdown is over.
    if (!countdownOver()) return;
    Finish(true);
}

void AdOverlay::Skip() { Finish(false); }

void AdOverlay::Click() {
    if (!finished && request.onClicked) request.onClicked();
}

void AdOverlay::Finish(bool watched) {
    if (finished) return;
    finished = true;
    // Taken out before the view is destroyed, because OnDestroy empties the request. It runs last,
    // from a local, so nothing of this object is touched after the listener returns.
    auto done = std::move(request.onClosed);
    drawing.Destroy();
    if (done) done(watched);
}

void AdOverlay::OnDestroy() {
    // Torn down with the world while showing (quitting): nobody is left to hear how it ended.
    finished = true;
    request = {};
}

}  // namespace HalcyraSDK::Services
