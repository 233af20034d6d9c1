/*
 * Taps the close button of a shown full-screen advertisement.
 */
#include "tools/bot/AdDriver.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "tools/bot/SceneView.h"

namespace Bot {

bool AdDriver::Wants() { return SceneView::FindShown("AdvertisementOverlay") != nullptr; }

std::optional<Gesture> AdDriver::Plan(BotContext& context) {
    const Engine::GameObject* close = SceneView::FindShown("AdvertisementOverlay/Card/Close");
    // A missing close object or a button without a tap point gives no gesture, and the autoplayer
    // asks again next frame.
    const std::optional<Engine::Vec2> at = SceneView::TapPoint(close ? close->GetComponent<Engine::Button>() : nullptr);
    if (!at) return std::nullopt;
    return Gesture().Tap(*at).Wait(context.Pause());
}

}  // namespace Bot
