/*
 * Builds the widget tree of a full-screen advertisement and switches it between its countdown and
 * closable states. Build comes first and creates everything with the close button hidden;
 * SetCountdown then rewrites the text, ShowClose swaps the countdown for the button, and Destroy
 * takes the tree down. The view keeps no time of its own and attaches no click handlers: whoever
 * drives it does both, reaching the buttons through the accessors.
 */
#include "sdk/services/AdOverlayView.h"

#include "engine/object/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/services/OverlayWidgets.h"

namespace HalcyraSDK::Services {

using namespace Engine;
namespace W = OverlayWidgets;

namespace {
constexpr Color BACKDROP = {0.07f, 0.06f, 0.10f, 0.94f};
constexpr Color CARD = {0.99f, 0.96f, 0.95f, 1};
constexpr Color INK = {0.25f, 0.20f, 0.28f, 1};
constexpr Color ACCENT = {0.93f, 0.47f, 0.62f, 1};
constexpr Color ART = {0.62f, 0.80f, 0.93f, 1};
constexpr Color MUTED = {0.55f, 0.52f, 0.58f, 1};
}  // namespace

void AdOverlayView::Build(const std::string& formatLabel, const std::string& networkName, bool rewarded) {
    Canvas* canvas = W::MakeCanvas("AdvertisementOverlay", SORTING_ORDER);
    rootObject = canvas->gameObject();
    Transform* top = canvas->transform();

    // The backdrop takes every touch: nothing of the game reacts while an advertisement is up.
    W::AddImage(W::MakeStretched("Backdrop", top), BACKDROP, true);

    RectTransform* card = W::MakeRect("Card", top, {0, 0}, {880, 1340});
    W::AddImage(card, CARD);
    W::AddText(W::MakeRect("Label", card, {0, 580}, {800, 90}), "Advertisement", 64, INK);
    W::AddText(W::MakeRect("Format", card, {0, 500}, {800, 60}), formatLabel, 40, MUTED);

    visual = W::MakeButton("Visual", card, {0, 40}, {760, 760}, ART, "Your ad here", 56);
    W::AddText(W::MakeRect("Network", card, {0, -400}, {800, 50}), "by " + networkName, 34, MUTED);

    RectTransform* count = W::MakeRect("Countdown", card, {0, -540}, {800, 90});
    countdown = W::AddText(count, "", 48, INK);

    // Shares its position with the countdown, so only one of the two may be active at a time.
    close = W::MakeButton("Close", card, {0, -540}, {420, 120}, ACCENT, "Close", 52);
    close->gameObject()->SetActive(false);
    // Without a reward there is no skip button and the Ref stays empty, which is why ShowClose
    // tests it.
    if (rewarded) skip = W::MakeButton("Skip", card, {340, 730}, {190, 80}, MUTED, "Skip", 36);

    // The back key closes the advertisement once it may be closed; before that it is kept here, so
    // nothing of the game under the advertisement reacts to it (and no reward is given up by it).
    BackKey::Raise(rootObject.Get(), [closing = close] {
        if (Button* button = closing.Get(); button && button->gameObject()->activeInHierarchy()) button->Press();
    });
}

void AdOverlayView::SetCountdown(int secondsLeft, bool rewarded) {
    if (!countdown) return;
    // A value below zero is shown as 0, so -1 without a reward reads "Close in 0 s".
    const std::string n = std::to_string(secondsLeft < 0 ? 0 : secondsLeft);
    countdown->SetText(rewarded ? "Reward in " + n + " s" : "Close in " + n + " s");
}

void AdOverlayView::ShowClose() {
    if (countdown) countdown->gameObject()->SetActive(false);
    if (skip) skip->gameObject()->SetActive(false);
    if (close) close->gameObject()->SetActive(true);
}

void AdOverlayView::Destroy() {
    if (GameObject* go = rootObject.Get()) GameObject::Destroy(go);
    // Forgetting the root makes a second Destroy do nothing and lets root() return null.
    rootObject.Reset();
}

Engine::GameObject* AdOverlayView::root() const { return rootObject.Get(); }

Engine::Button* AdOverlayView::closeButton() const { return close.Get(); }

// Null when Build was called without a reward, so callers must test it.
Engine::Button* AdOverlayView::skipButton() const { return skip.Get(); }

Engine::Button* AdOverlayView::adButton() const { return visual.Get(); }

}  // namespace HalcyraSDK::Services
