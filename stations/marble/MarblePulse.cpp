/*
 * Runs the pulse as two tweens that start each other: Sharpen hands over to Fade when it
 * completes, and Fade hands back to Sharpen. The subclass supplies the sprite and its resting
 * colour. The chain ends when StopFading kills the tween or a step finds no target.
 */
#include "stations/marble/MarblePulse.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace GamePlay {

void MarblePulse::StartFading() {
    // Resetting first makes the pulse start from the resting alpha, which is 0 for MarbleRim, not
    // from wherever an earlier pulse stopped.
    SetDefault();
    Engine::SetShown(Target(), true);
    Sharpen();
}

void MarblePulse::SetDefault() {
    Engine::SpriteRenderer* target = Target();
    if (!target) return;
    target->SetColor(DefaultColor());
    target->gameObject()->SetActive(true);
}

void MarblePulse::Sharpen() {
    Engine::SpriteRenderer* target = Target();
    if (!target) return;
    Engine::Ref<MarblePulse> self(this);
    Engine::Tween::Fade(target, 1, HALF_PULSE_SECONDS).OnComplete([self] {
        if (MarblePulse* pulse = self.Get()) pulse->Fade();
    });
}

void MarblePulse::Fade() {
    Engine::SpriteRenderer* target = Target();
    if (!target) return;
    Engine::Ref<MarblePulse> self(this);
    Engine::Tween::Fade(target, 0, HALF_PULSE_SECONDS).OnComplete([self] {
        if (MarblePulse* pulse = self.Get()) pulse->Sharpen();
    });
}

void MarblePulse::StopFading() {
    if (Engine::SpriteRenderer* target = Target()) Engine::Tween::Kill(target);
}

}  // namespace GamePlay
