/*
 * Knocks a flake off the nail when a collider tagged for the drill enters its trigger. Falling
 * reports it to the sequencer, then Fly launches the body and starts the timed hide. The
 * collider's enabled flag is the only record that a flake was counted, so reusing one means
 * switching it on again.
 */
#include "stations/drill/DryNailModel.h"

#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/task/Wait.h"

namespace GamePlay {

void DryNailModel::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (other.CompareTag(DRILL_TAG)) Falling();
}

void DryNailModel::Falling() {
    // Drops a hide timer left from an earlier call, which would otherwise cut this flight short.
    StopAllTasks();
    auto* collider = GetComponent<Engine::PolygonCollider2D>();
    if (collider && collider->enabled()) {
        // Switched off before the report, so a repeated call cannot count the flake twice.
        collider->SetEnabled(false);
        GameController* game = GameController::Instance();
        if (GamePlayController* sequencer = game ? game->gamePlayController.Get() : nullptr)
            sequencer->NailCleanCount();
    }
    Fly();
}

void DryNailModel::Fly() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play("Dry_nail", false, 1, -1);
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetGravityScale(FLY_GRAVITY);
        const float side = Engine::Random::Value() > 0.5f ? FLY_IMPULSE : -FLY_IMPULSE;
        body->AddForce({side, FLY_IMPULSE}, Engine::ForceMode2D::Impulse);
    }
    StartTask(DelayToHide());
}

Engine::Task DryNailModel::DelayToHide() {
    co_await Engine::Wait::Seconds(HIDE_SECONDS);
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->SetGravityScale(0);
    gameObject()->SetActive(false);
}

}  // namespace GamePlay
