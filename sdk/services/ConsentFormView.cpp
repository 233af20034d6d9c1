/*
 * Draws the consent card with its two buttons and passes a press on to the callbacks given to
 * Build. It decides nothing itself: after a press the card stays up until its owner calls Destroy.
 */
#include "sdk/services/ConsentFormView.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "sdk/services/OverlayWidgets.h"

namespace HalcyraSDK::Services {

using namespace Engine;
namespace W = OverlayWidgets;

void ConsentFormView::Build(std::function<void()> onAccept, std::function<void()> onDecline) {
    Canvas* canvas = W::MakeCanvas("ConsentForm", SORTING_ORDER);
    rootObject = canvas->gameObject();
    // Keeps the form through a scene change; otherwise it could vanish while its owner still waits
    // for an answer.
    World::Get().DontDestroyOnLoad(canvas->gameObject());
    Transform* top = canvas->transform();

    W::AddImage(W::MakeStretched("Backdrop", top), {0.10f, 0.08f, 0.14f, 0.80f}, true);
    RectTransform* card = W::MakeRect("Card", top, {0, 0}, {900, 1120});
    W::AddImage(card, {1, 0.98f, 0.97f, 1});
    const Color ink{0.25f, 0.20f, 0.28f, 1};
    W::AddText(W::MakeRect("Title", card, {0, 440}, {800, 100}), "Your privacy matters", 60, ink);
    W::AddText(W::MakeRect("Body", card, {0, 90}, {780, 520}),
               "Pinaveli and our advertising partners would like to use data from this device to show "
               "advertisements and measure how the game is played. You can accept or decline; the game "
               "is free either way.",
               38, {0.40f, 0.36f, 0.42f, 1});
    // Offsets count from the card's centre, and the card's 1120 units reach from -560 to 560.
    // Accept covers -335 to -205 and Decline -485 to -375, which leaves 40 between them and 75
    // below.
    accept = W::MakeButton("Accept", card, {0, -270}, {640, 130}, {0.93f, 0.47f, 0.62f, 1}, "Accept", 50);
    decline = W::MakeButton("Decline", card, {0, -430}, {640, 110}, {0.62f, 0.58f, 0.66f, 1}, "Decline", 44);
    accept->onClick().AddListener(std::move(onAccept));
    decline->onClick().AddListener(std::move(onDecline));
}

// ConsentService calls this from inside a button press, and also from its Reset when no form may
// exist; the empty handle then makes it do nothing.
void ConsentFormView::Destroy() {
    if (GameObject* go = rootObject.Get()) GameObject::Destroy(go);
    rootObject.Reset();
}

Engine::GameObject* ConsentFormView::root() const { return rootObject.Get(); }

Engine::Button* ConsentFormView::acceptButton() const { return accept.Get(); }

Engine::Button* ConsentFormView::declineButton() const { return decline.Get(); }

}  // namespace HalcyraSDK::Services
