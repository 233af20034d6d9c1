/*
 * Runs the free painting step on nails that already have a shape and a polish colour. SetData
 * dresses the nails, parks the marker and opens the colour popup; SetMarkerColor switches drawing
 * on, Update turns presses into marker movement, and OnComplete locks the station and reports to
 * the sequencer after a delay. isComplete is the latch those three check first, and SetData clears
 * it. nailPicturesShown pairs OnDisable, which drops the nail pictures, with OnEnable, which loads
 * them again from the paths kept in shapeData and highlightImage.
 */
#include "stations/painting/NailPaintingController.h"

#include "core/data/ColorDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/game/GameController.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/fx/FreeDrawCanvas.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/painting/ChoosePaintColorsPopup.h"
#include "stations/polish/FollowingMouse.h"

namespace GamePlay {

namespace {
CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

// An empty path gives null without asking the store, so callers can test the result and keep the
// sprite they have.
std::shared_ptr<Engine::Sprite> Picture(const std::string& path) {
    return path.empty() ? nullptr : Engine::SpriteStore::Load(path);
}
}  // namespace

// Prepares everything while the station may still be inactive and activates it near the end.
// Without a complete design the nail pictures and colours stay as they were, but the marker,
// canvas and popup are still set up.
void NailPaintingController::SetData() {
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->gameObject()->SetActive(false);
    isComplete = false;
    const GamePlayController* sequencer = Sequencer();
    const NailFullData* design = sequencer ? &sequencer->nailData : nullptr;
    const bool hasDesign = design && design->nailSO && design->colorSO;
    if (hasDesign) {
        shapeData = GamePlayController::GetShapePartData(*design->nailSO, *design->colorSO);
        highlightImage = design->nailSO->highlight;
        if (Engine::SpriteRenderer* nails = nailResult.Get()) nails->SetColor(design->colorSO->color);
        // Has to precede the activation below, because the first clear uses whatever colour is set
        // by then.
        if (Engine::FreeDrawCanvas* canvas = drawable.Get()) canvas->SetClearColor(design->colorSO->color);
        // Sets nailPicturesShown before the activation, so OnEnable does not load the same
        // pictures a second time.
        ShowNailPictures();
    }
    if (Engine::SpriteRenderer* canvasImage = drawImg.Get())
        if (auto sprite = Picture(CANVAS_SPRITE)) canvasImage->SetSprite(std::move(sprite));
    // Drawing stays off until SetMarkerColor runs, so Update can read drawingEnabled() as "a
    // colour has been chosen".
    if (Engine::FreeDrawCanvas* canvas = drawable.Get()) canvas->SetDrawingEnabled(false);

    FollowingMouse* marker = brush.Get();
    if (marker) {
        // A slide left from an earlier setup would go on moving the marker after its position is
        // reset.
        Engine::Tween::Kill(marker->transform());
        marker->StopFollowingMouse();
        marker->transform()->SetLocalPosition(BRUSH_START);
        marker->gameObject()->SetActive(true);
    }
    if (Engine::SpriteRenderer* tip = brushTip.Get()) tip->gameObject()->SetActive(false);

    // The canvas clears to the polish colour at this first activation.
    gameObject()->SetActive(true);
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChoosePaintColorsPopup();
    // Only x moves: the marker goes from (12, 3) to (2, 3) in half a second.
    if (marker) Engine::Tween::LocalMoveX(marker->transform(), BRUSH_IN_X, BRUSH_IN_SECONDS);
}

// The visible nails and the mask take the same cut picture, so strokes are clipped to the very
// outline the player sees. A picture that does not load leaves the current sprite in place.
void NailPaintingController::ShowNailPictures() {
    const auto cut = Picture(shapeData.cutImage);
    if (Engine::SpriteRenderer* nails = nailResult.Get(); nails && cut) nails->SetSprite(cut);
    if (Engine::SpriteMask* clip = mask.Get(); clip && cut) clip->SetSprite(cut);
    if (Engine::SpriteRenderer* shine = highlight.Get())
        if (auto sprite = Picture(highlightImage)) shine->SetSprite(std::move(sprite));
    nailPicturesShown = true;
}

void NailPaintingController::ReleaseNailPictures() {
    // The canvas keeps its picture: the strokes live in it, and the finished hand shows it.
    if (Engine::SpriteRenderer* nails = nailResult.Get()) nails->SetSprite(nullptr);
    if (Engine::SpriteMask* clip = mask.Get()) clip->SetSprite(nullptr);
    if (Engine::SpriteRenderer* shine = highlight.Get()) shine->SetSprite(nullptr);
    nailPicturesShown = false;
}

// Without the check, a colour tapped after Done would switch the canvas back on after OnComplete
// had switched it off.
void NailPaintingController::SetMarkerColor(Engine::Color c) {
    if (isComplete) return;
    if (Engine::FreeDrawCanvas* canvas = drawable.Get()) {
        canvas->SetDrawingEnabled(true);
        canvas->SetMarkerColor(c);
        canvas->SetMarkerWidth(MARKER_WIDTH);
    }
    if (Engine::SpriteRenderer* tip = brushTip.Get()) {
        tip->SetColor(c);
        tip->gameObject()->SetActive(true);
    }
}

void NailPaintingController::Update() {
    if (isComplete) return;
    FollowingMouse* marker = brush.Get();
    if (Engine::Input::GetMouseButtonDown()) {
        const Engine::Camera* camera = Engine::Camera::main();
        const Engine::Vec2 screen = Engine::Input::mousePosition();
        // With no camera the height reads 0, which is above the limit, so the press counts as one
        // on the hand.
        const float worldY = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}).y : 0;
        // The press limit and the marker's floor differ: a press at y -3.5 passes the -4 limit,
        // yet the marker stops at -2.65. A press at -4.5 does nothing here.
        if (worldY >= DRAWING_LIMIT_Y) {
            if (marker) {
                Engine::Tween::Kill(marker->transform());
                marker->StartFollowingMouse(-99, 99, BRUSH_MIN_Y, 99);
            }
            CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
            ChoosePaintColorsPopup* popup = ui ? ui->choosePaintColorsPop.Get() : nullptr;
            const Engine::FreeDrawCanvas* canvas = drawable.Get();
            // A press before the first colour moves the marker but leaves Done hidden.
            if (popup && canvas && canvas->drawingEnabled()) popup->ShowDoneButton();
        }
    }
    // Not tied to the height limit, so a drag that ends over the colour list still stops the
    // marker.
    if (Engine::Input::GetMouseButtonUp() && marker) marker->StopFollowingMouse();
}

void NailPaintingController::OnComplete() {
    if (isComplete) return;
    isComplete = true;
    if (Engine::FreeDrawCanvas* canvas = drawable.Get()) canvas->SetDrawingEnabled(false);
    StopBrush();
    if (FollowingMouse* marker = brush.Get()) marker->gameObject()->SetActive(false);
    CoreUI::GameScreenHud* screen = GameScreen();
    if (screen) screen->OnStepComplete();
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->Play(nullptr, false);
    if (screen) screen->ShowCongratsUI();
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (!ui) return;
    // The callback captures nothing and looks the sequencer up when it fires, so it does not
    // depend on this station still existing 1.25 seconds later.
    ui->StartDelayAction(COMPLETE_DELAY_SECONDS, [] {
        if (GamePlayController* sequencer = Sequencer()) sequencer->GameplayCompleted();
    });
}

StationView NailPaintingController::View() const {
    StationView view;
    view.done = isComplete;
    view.phase = isComplete ? "done" : "painting";
    return view;
}

// Stops the sound by name as well, which works even when the marker reference is empty.
void NailPaintingController::StopBrush() {
    if (FollowingMouse* marker = brush.Get()) marker->StopFollowingMouse();
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance())
        sound->StopSound(FollowingMouse::PAINT_SOUND);
}

void NailPaintingController::OnEnable() {
    // Shown again after a hide: the nails come back as they were.
    if (!nailPicturesShown && !shapeData.cutImage.empty()) ShowNailPictures();
}

void NailPaintingController::OnDisable() {
    StopBrush();
    // Only a full freeze is undone; a slowed scale such as 0.5 is left alone.
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
    // The station stays alive after its customer for the canvas the finished hand shows; hidden, its
    // nails' pictures (and the customer's hand that the gameplay lets go of as it hides) need not stay.
    if (!nailPicturesShown) return;
    // The sprites are let go first, so these references are already gone when memory is released.
    ReleaseNailPictures();
    GameController::ReleaseMemory();
}

void NailPaintingController::OnDestroy() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance())
        sound->StopSound(FollowingMouse::PAINT_SOUND);
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
}

void NailPaintingController::DestroyThis() {
    // The object goes at the end of the frame; the marker and its sound stop now.
    StopBrush();
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
    // Releasing memory swallows its own failures, and a destroy only queues the object.
    GameController::ReleaseMemory();
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace GamePlay
