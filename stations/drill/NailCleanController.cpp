/*
 * Runs the drill station from its entry to the hand-over to the polish. Init picks one flake
 * layout, resets it and slides the drill in; Update then moves the drill with the finger and
 * compares count with the number of flakes. Count raises that number from outside Update, so the
 * two meet only through the shared field. Once they match, OnComplete starts a delayed exit that
 * ends in HandOver, which starts the next station and destroys this one. Callbacks that may run
 * late hold a Ref to the station and test it before use.
 */
#include "stations/drill/NailCleanController.h"

#include <cmath>

#include "core/data/CustomerDataSO.h"
#include "core/database/DataBaseManager.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/base/Random.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/util/Swallow.h"

namespace GamePlay {

namespace {
constexpr const char* DRILL_SOUND = "Drill";

CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

// Null when there is no game or it has no play controller, so callers test the result.
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

CoreSound::SoundManager* Sound() { return CoreSound::SoundManager::Instance(); }
}  // namespace

// Counts hidden flakes too, so the total stays the same while flakes are knocked off and hidden.
// Without a layout it is 0.
int NailCleanController::FlakeCount() const { return partsParent ? partsParent->childCount() : 0; }

// With 3 of 12 flakes gone this gives 0.25. The test for zero flakes also avoids a division by
// zero.
float NailCleanController::Progress() const {
    const int flakes = FlakeCount();
    return flakes > 0 ? static_cast<float>(count) / static_cast<float>(flakes) : 1.0f;
}

void NailCleanController::Init() {
    GameController* game = GameController::Instance();
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    // A tween left from an earlier run would pull the drill away from the start position set
    // below.
    if (drillTrans) Engine::Tween::Kill(drillTrans);
    if (game) {
        // Without a database the drill falls back to id 1, which gives paths such as
        // Drill/1/Base.png.
        const std::string drill = "Drill/" + std::to_string(db ? db->GetCurrentDrillId() : 1) + "/";
        game->LoadImageStreamingAssets(drillBase, drill + "Base.png");
        game->LoadImageStreamingAssets(drillHandle, drill + "Handle.png");
        game->LoadImageStreamingAssets(drillSpinC, drill + "Spin_C.png");
    }

    count = 0;
    // Cleared first, so that a station without layouts has no flakes and finishes on its first
    // Update instead of using an old layout.
    partsParent = nullptr;
    if (parts && parts->childCount() > 0) {
        // Every layout is hidden before one is drawn, so only the chosen one shows when it is
        // switched on below.
        for (int i = 0; i < parts->childCount(); ++i) parts->GetChild(i)->gameObject()->SetActive(false);
        partsParent = parts->GetChild(Engine::Random::Range(0, parts->childCount()));
    }

    isCleaning = false;
    isComplete = false;
    if (drillTrans) {
        drillTrans->SetLocalPosition(DRILL_START);
        drillTrans->SetLocalEulerAngles({0, 0, DRILL_ANGLE});
        drillTrans->gameObject()->SetActive(true);
    }

    if (partsParent) {
        for (int i = 0; i < partsParent->childCount(); ++i) {
            Engine::GameObject* flake = partsParent->GetChild(i)->gameObject();
            // Undoes what knocking a flake off changes. A flake with its collider off counts as
            // removed, so without this it could not be counted again, and leftover gravity or
            // speed would make it drift away untouched.
            if (auto* collider = flake->GetComponent<Engine::PolygonCollider2D>()) collider->SetEnabled(true);
            if (auto* body = flake->GetComponent<Engine::Rigidbody2D>()) {
                body->SetGravityScale(0);
                body->SetVelocity({0, 0});
                body->SetAngularVelocity(0);
            }
            flake->SetActive(true);
        }
        partsParent->gameObject()->SetActive(true);
    }

    if (game && game->customerData.so) {
        const std::string path = "Hand/" + std::to_string(game->customerData.so->bodyId) + "/BaseNail.png";
        // The station may be gone when the picture arrives, so the callback goes through a Ref and
        // not through this.
        Engine::Ref<NailCleanController> self(this);
        game->LoadImageStreamingAssets(baseNail, path, [self] {
            NailCleanController* station = self.Get();
            GamePlayController* sequencer = Sequencer();
            if (station && station->baseNail && sequencer) sequencer->SetBaseNailSprite(station->baseNail->sprite());
        });
    }

    if (vfx) vfx->gameObject()->SetActive(false);
    if (glistenVFX) glistenVFX->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    if (CoreSound::SoundManager* sound = Sound()) sound->Play(DRILL_SOUND, true, 1, -1);

    if (drillTrans)
        Engine::Tween::LocalMoveY(drillTrans, DRILL_REST_Y, DRILL_ENTER_SECONDS)
            .SetEase(Engine::Ease::OutQuad)
            .OnComplete([] {
                if (CoreUI::GameScreenHud* screen = GameScreen()) screen->ShowInfinityDrag();
            });
}

void NailCleanController::Update() {
    // The burr spins for as long as the drill runs, and stops with the game clock.
    if (drillSpinC) {
        Engine::Transform* burr = drillSpinC->transform();
        const Engine::Vec3 angles = burr->localEulerAngles();
        // The step is scaled by frame time: from 10 degrees, a frame of 0.02 s turns the burr by
        // -18 to -8. fmod keeps the sign and holds the angle within one turn.
        burr->SetLocalEulerAngles(
            {angles.x, angles.y, std::fmod(angles.z + BURR_DEGREES_PER_SECOND * Engine::Time::deltaTime(), 360.0f)});
    }
    if (isComplete) return;
    // A touch that lands on the interface (the transition cover among it) is not a touch of the hand.
    if (Engine::Input::GetMouseButtonDown() && !Engine::EventSystem::IsPointerOverUI()) {
        isCleaning = true;
        // The drill stops entering: from now on it is under the finger.
        if (drillTrans) Engine::Tween::Kill(drillTrans);
        if (CoreUI::GameScreenHud* screen = GameScreen()) screen->HideInfinityDrag();
    }
    // The release is tested after the press, so a tap that starts and ends within one frame leaves
    // isCleaning false and does not move the drill.
    if (Engine::Input::GetMouseButtonUp()) {
        isCleaning = false;
    } else if (isCleaning) {
        FollowPointer();
    }
    // Needs no finger down, so flakes counted after the release still finish the station. An empty
    // layout passes at once, as 0 >= 0.
    if (count >= FlakeCount()) OnComplete();
}

void NailCleanController::FollowPointer() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Vec2 pointer = Engine::Input::mousePosition();
    const Engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    // Only x and y come from the pointer; z is fixed at 0 whatever depth the camera conversion
    // returns. The effect is moved along too, so that the burst played by Count appears at the
    // finger.
    if (drillTrans) drillTrans->SetPosition({world.x, world.y, 0});
    if (vfx) vfx->transform()->SetPosition({world.x, world.y, 0});
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->HideInfinityDrag();
}

void NailCleanController::Count() {
    ++count;
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->SetProgress(Progress(), true);
    if (vfx) vfx->Play(nullptr, false);
}

void NailCleanController::OnComplete() {
    isCleaning = false;
    // Makes Update return early from now on, so the finish is started only once.
    isComplete = true;
    if (CoreUI::GameScreenHud* screen = GameScreen()) {
        screen->OnStepComplete();
        screen->ShowCongratsUI();
    }
    if (glistenVFX) glistenVFX->Play(nullptr, false);
    Engine::Ref<NailCleanController> self(this);
    auto leave = [self] {
        NailCleanController* station = self.Get();
        if (!station) return;
        // With no drill there is no exit tween whose end could call HandOver, so it is called
        // directly.
        if (!station->drillTrans) {
            station->HandOver();
            return;
        }
        // The entry may still be running: an empty layout finishes at once, and the 0.5 s delay is
        // shorter than the 0.75 s entry.
        Engine::Tween::Kill(station->drillTrans);
        Engine::Tween::LocalMoveX(station->drillTrans, DRILL_EXIT_X, DRILL_EXIT_SECONDS).OnComplete([self] {
            if (NailCleanController* s = self.Get()) s->HandOver();
        });
    };
    // The 0.5 s delay and the 1 s slide put the hand-over about 1.5 s after the last flake.
    // Without UIManager the slide starts immediately.
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance())
        ui->StartDelayAction(EXIT_DELAY_SECONDS, leave);
    else
        leave();
}

// Hides this station before the polish station is started, and destroys it only after the screen
// has moved to the next step.
void NailCleanController::HandOver() {
    if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(DRILL_SOUND);
    gameObject()->SetActive(false);
    if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
        if (HalcyraSDK::Interstitials* interstitial = mediation->interstitials())
            interstitial->ShowInterstitial(false, nullptr);
    if (GamePlayController* sequencer = Sequencer()) sequencer->InitNailPolish();
    if (CoreUI::GameScreenHud* screen = GameScreen()) {
        screen->HideCongratsUI();
        screen->NextStep();
        screen->HideProgressBar();
    }
    DestroyThis();
}

StationView NailCleanController::View() const {
    StationView view;
    view.done = isComplete;
    view.underWay = !isComplete && drillTrans && partsParent;
    view.phase = isComplete ? "done" : isCleaning ? "cleaning" : "idle";
    // This is the raw number of flakes removed, not the fraction that Progress returns.
    view.progress = count;
    // Past this point drillTrans and partsParent are known to be set, which the code below relies
    // on.
    if (!view.underWay) return view;
    // The finger holds the drill's handle; the burr that touches the flakes sits off it.
    if (const Engine::Transform* spin = drillTrans->Find("Spin"))
        view.toolOffset = spin->position() - drillTrans->position();
    if (partsParent->childCount() > 0) view.pressAt = partsParent->GetChild(0)->position();
    for (int i = 0; i < partsParent->childCount(); ++i) {
        const Engine::Transform* flake = partsParent->GetChild(i);
        // A flake that was knocked off stays listed until it is hidden, so the list can briefly be
        // longer than the number still to remove.
        if (flake->gameObject()->activeInHierarchy()) view.targets.push_back(flake->position());
    }
    return view;
}

void NailCleanController::OnDestroy() {
    if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(DRILL_SOUND);
}

void NailCleanController::DestroyThis() {
    // A station that ends must never leave the game frozen behind it.
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
    // The customer goes on whether or not the station's memory was released.
    Swallow::Run("NailCleanController: releasing the station", [this] {
        GameController::ReleaseMemory();
        Engine::GameObject::Destroy(gameObject());
    });
}

}  // namespace GamePlay
