/*
 * Starts an endless back-and-forth fade on the sprite when enabled and kills the sprite's tweens
 * when disabled.
 */
#include "shared/fx/AutoFading.h"

#include "engine/base/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"

namespace GamePlay {

void AutoFading::OnEnable() {
    Engine::SpriteRenderer* sprite = mySp.Get();
    if (!sprite) {
        Engine::Log::Warning("AutoFading on '" + gameObject()->name() + "': mySp is not set");
        return;
    }
    Engine::Tween::Kill(sprite);
    // The fade runs between this alpha and 1, so the zero is set before the tween is made.
    sprite->SetColor({1, 1, 1, 0});
    Engine::Tween::Fade(sprite, 1.0f, time).SetLoops(-1, Engine::LoopType::Yoyo);
}

void AutoFading::OnDisable() {
    if (Engine::SpriteRenderer* sprite = mySp.Get()) Engine::Tween::Kill(sprite);
}

}  // namespace GamePlay
