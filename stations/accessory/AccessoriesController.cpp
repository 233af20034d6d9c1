/*
 * Runs the accessory station from choosing to hand-over. Init dresses the nail from the
 * sequencer's design and clears the stage, each choice slides the picture in again from the side,
 * and a confirmation starts the Placing task, which waits for a press, moves the accessory and
 * ends by calling the sequencer's GameplayCompleted. The flags isGuiding, isPlacing and isPlaced
 * carry the stage: they gate choosing and confirming, feed View, and tell the leaving paths
 * whether the drag pad is still up.
 */
#include "stations/accessory/AccessoriesController.h"

#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWait.h"
#include "shared/fx/SingleVFXController.h"

namespace GamePlay {

namespace {
CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

// An empty path or a picture that fails to load leaves the target's present sprite in place.
void ShowPicture(Engine::SpriteRenderer* target, const std::string& path) {
    if (!target || path.empty()) return;
    if (auto sprite = Engine::SpriteStore::Load(path)) target->SetSprite(std::move(sprite));
}
}  // namespace

void AccessoriesController::Init() {
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->gameObject()->SetActive(false);
    const GamePlayController* sequencer = Sequencer();
    const NailFullData* design = sequencer ? &sequencer->nailData : nullptr;
    // Both halves of the design are needed, since the cut picture depends on shape and colour
    // together; if either is absent the nail and highlight keep what they show.
    if (design && design->nailSO && design->colorSO) {
        const ShapePartData part = GamePlayController::GetShapePartData(*design->nailSO, *design->colorSO);
        ShowPicture(nailResult.Get(), part.cutImage);
        if (Engine::SpriteRenderer* nails = nailResult.Get()) nails->SetColor(design->colorSO->color);
        ShowPicture(highlight.Get(), design->nailSO->highlight);
    }
    if (Engine::SpriteRenderer* accessory = icon.Get()) {
        // A slide still running would go on moving the icon away from ICON_START after the reset,
        // so it is killed first.
        Engine::Tween::Kill(accessory->transform());
        accessory->SetSprite(nullptr);
        accessory->transform()->SetLocalPosition(ICON_START);
    }
    isGuiding = false;
    isPlacing = false;
    isPlaced = false;
    gameObject()->SetActive(true);
}

void AccessoriesController::OnChoosingAccessory(int id) {
    Engine::SpriteRenderer* accessory = icon.Get();
    // Waiting for the press does not block a new choice, so the player can still swap accessories
    // after Done; only placing and placed do.
    if (!accessory || isPlacing || isPlaced) return;
    Engine::Tween::Kill(accessory->transform());
    accessory->transform()->SetLocalPosition(ICON_START);
    if (GameController* game = GameController::Instance())
        game->LoadImageResources(accessory, "Accessories/" + std::to_string(id) + "/" + std::to_string(id));
    // Only x is animated: the icon goes from 9 to 2.3 and keeps the 2.5 height of ICON_START.
    Engine::Tween::LocalMoveX(accessory->transform(), ICON_TRY_X, ICON_TRY_SECONDS).SetEase(Engine::Ease::OutQuart);
}

void AccessoriesController::OnConfirmAccessory() {
    if (isPlacing || isPlaced) return;
    // A second Done while the station waits for the press starts the wait afresh.
    StopAllTasks();
    StartTask(Placing());
}

Engine::Task AccessoriesController::Placing() {
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->ShowSwipeGuideAccessory();
    // Set before the wait, so that View reports wantsPress for as long as the task is suspended
    // here.
    isGuiding = true;
    co_await Engine::Wait::Press();

    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->HideSwipeGuideUI();
    isGuiding = false;
    isPlacing = true;
    // The accessory travels only while the player drags or keeps the finger down.
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (ui) ui->ShowDragger("");
    if (Engine::SpriteRenderer* accessory = icon.Get()) {
        // The press may come before the one-second slide-in has ended; without this both tweens
        // would drive the same position.
        Engine::Tween::Kill(accessory->transform());
        co_await Engine::Wait::Finished(
            Engine::Tween::LocalMove(accessory->transform(), ICON_LANDING, ICON_PLACE_SECONDS)
                .SetEase(Engine::Ease::OutQuad));
    }

    // From here LetGoOfThePad does nothing, so the task takes the pad down itself just below.
    isPlacing = false;
    isPlaced = true;
    if (ui) ui->HideDragger();
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance()) sound->Play(GEM_SOUND, false, 1, -1);
    // Looked up again because the wait above spans frames.
    CoreUI::GameScreenHud* screen = GameScreen();
    if (screen) screen->OnStepComplete();
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->Play(nullptr, false);
    if (screen) screen->ShowCongratsUI();
    if (!ui) co_return;
    co_await Engine::Wait::Seconds(COMPLETE_DELAY_SECONDS);
    if (GamePlayController* sequencer = Sequencer()) sequencer->GameplayCompleted();
}

StationView AccessoriesController::View() const {
    StationView view;
    view.wantsPress = isGuiding;
    view.underWay = isGuiding || isPlacing;
    view.wantsHold = isPlacing;
    view.done = isPlaced;
    view.phase = isPlaced ? "placed" : isPlacing ? "placing" : isGuiding ? "waiting for the press" : "choosing";
    if (const GamePlayController* sequencer = Sequencer()) view.chosen = sequencer->accessoryData.id;
    // The weights 1, 2 and 4 give every stage its own number: choosing 0, waiting 1, placing 2,
    // placed 4.
    view.progress = (isGuiding ? 1 : 0) + (isPlacing ? 2 : 0) + (isPlaced ? 4 : 0);
    return view;
}

// Acts only while placing, so a station that leaves at another stage does not touch the pad.
void AccessoriesController::LetGoOfThePad() {
    if (isPlacing)
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->HideDragger();
}

void AccessoriesController::OnDisable() {
    isGuiding = false;
    LetGoOfThePad();
}

void AccessoriesController::OnDestroy() { LetGoOfThePad(); }

void AccessoriesController::DestroyThis() {
    // The object goes at the end of the frame; the game must not stay frozen until then.
    StopAllTasks();
    // Stopping Placing also skips its own HideDragger, so the pad is let go here. That has to
    // happen before isPlacing is cleared, because LetGoOfThePad tests the flag; once cleared, the
    // later OnDestroy finds nothing to do.
    isGuiding = false;
    LetGoOfThePad();
    isPlacing = false;
    // Releasing memory swallows its own failures, and a destroy only queues the object.
    GameController::ReleaseMemory();
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace GamePlay
