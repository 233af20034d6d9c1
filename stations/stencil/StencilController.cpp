/*
 * Runs the stencil step as a chain of tasks over a few state flags. Init puts the pictures, the
 * brush and the flags back to their starting state, OnChoosingStencil slides a sheet in, and
 * OnChoosingColor starts Painting, which awaits Stroke once or twice and then Peel. Peel ends by
 * telling the sequencer that the gameplay is complete. The flags are written as the tasks advance,
 * and View turns them into a report of what the station is waiting for. LetGo is the shared
 * clean-up when the station is hidden or destroyed before the chain has ended.
 */
#include "stations/stencil/StencilController.h"

#include <algorithm>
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
#include "engine/task/HoldGate.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWait.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/fx/SkeletonAnimatorController.h"

namespace GamePlay {

namespace {
CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

// Goes through the GameController's reference and gives null when either is missing, so callers
// test the result.
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

CoreSound::SoundManager* Sound() { return CoreSound::SoundManager::Instance(); }

// An empty path or a failed load leaves the sprite that is already there.
void ShowPicture(Engine::SpriteRenderer* target, const std::string& path) {
    if (!target || path.empty()) return;
    if (auto sprite = Engine::SpriteStore::Load(path)) target->SetSprite(std::move(sprite));
}

// Several places ask for the sound, the stroke's start and the hold callback among them, so the
// check keeps a second copy from starting over the first.
void StartPaintSound() {
    CoreSound::SoundManager* sound = Sound();
    if (sound && !sound->CheckPlayingSound(StencilController::PAINT_SOUND))
        sound->Play(StencilController::PAINT_SOUND, true, 1, -1);
}

void StopPaintSound() {
    if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(StencilController::PAINT_SOUND);
}

// The fills run on game time like every tween, so a lifted finger stops them with the brush.
void FillTo(Engine::UIImage* image, float end, float seconds) {
    if (!image) return;
    // Both callbacks share this value: the first notes the fill the image has, the second blends
    // from there. From 0.25 towards 1, e = 0.5 gives 0.25 + 0.75 * 0.5 = 0.625. The weak look-up
    // through the Ref makes both do nothing once the image is gone.
    auto start = std::make_shared<float>(0);
    Engine::Ref<Engine::UIImage> ref(image);
    Engine::Tween::Create(
        seconds, image,
        [ref, start] {
            if (Engine::UIImage* target = ref.Get()) *start = target->fillAmount();
        },
        [ref, start, end](float e) {
            if (Engine::UIImage* target = ref.Get()) target->SetFillAmount(*start + (end - *start) * e);
        });
}

// A sheet picture shows once it has loaded: an image without one is a plain white rectangle, and the
// sheet waiting at the side reaches into the screen's edge.
void LoadSheetPicture(Engine::UIImage* image, const std::string& path) {
    if (!image) return;
    // Hidden before the load is asked for, so the sheet chosen earlier does not show its picture
    // while the new one is on its way.
    image->gameObject()->SetActive(false);
    GameController* game = GameController::Instance();
    if (!game) return;
    Engine::Ref<Engine::UIImage> picture(image);
    game->LoadImageStreamingAssets(image, path, [picture] {
        if (Engine::UIImage* loaded = picture.Get()) loaded->gameObject()->SetActive(true);
    });
}

// The tween is killed first, or a fill still running would write over the 0 set here. Images that
// are not filled by the stroke pass false and keep their fill.
void ResetImage(Engine::UIImage* image, bool filled) {
    if (!image) return;
    Engine::Tween::Kill(image);
    image->SetColor(Engine::Color::White());
    if (filled) image->SetFillAmount(0);
}
}  // namespace

// Reads the same id list that pairs special stencils with their colour, and also serves the
// stencil popup, which locks these items.
bool StencilController::IsSpecialStencil(int id) {
    const GameController* game = GameController::Instance();
    if (!game) return false;
    const auto& special = game->lstSpecialStencilsID;
    return std::find(special.begin(), special.end(), id) != special.end();
}

Engine::Transform* StencilController::BrushTransform() const {
    SkeletonAnimatorController* figure = brush.Get();
    return figure ? figure->transform() : nullptr;
}

// Brings the station back to the state before any choice, so it can be used again after an earlier
// run. Tweens on the sheet, the images and the brush are killed before their values are set, since
// a running one would move them off again.
void StencilController::Init() {
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->gameObject()->SetActive(false);
    const GamePlayController* sequencer = Sequencer();
    const NailFullData* design = sequencer ? &sequencer->nailData : nullptr;
    if (design && design->nailSO && design->colorSO) {
        const ShapePartData part = GamePlayController::GetShapePartData(*design->nailSO, *design->colorSO);
        // The nails are shown as the earlier steps left them: the picture comes from the shape and
        // the colour together, and is then tinted with the colour itself.
        ShowPicture(nailResult.Get(), part.cutImage);
        if (Engine::SpriteRenderer* nails = nailResult.Get()) nails->SetColor(design->colorSO->color);
        ShowPicture(highlight.Get(), design->nailSO->highlight);
    }
    if (Engine::RectTransform* icons = iconRect.Get()) {
        icons->SetAnchoredPosition({0, 0});
        icons->gameObject()->SetActive(false);
    }
    if (Engine::RectTransform* sheet = layerRect.Get()) {
        Engine::Tween::Kill(sheet);
        sheet->SetAnchoredPosition(SHEET_AWAY);
        sheet->gameObject()->SetActive(true);
    }
    ResetImage(baseStencil.Get(), false);
    ResetImage(paintStencil.Get(), true);
    // An image with no sprite yet would draw as a plain rectangle, so it stays off until
    // LoadSheetPicture turns it on.
    for (Engine::UIImage* sheetPicture : {baseStencil.Get(), paintStencil.Get()})
        if (sheetPicture && !sheetPicture->sprite()) sheetPicture->gameObject()->SetActive(false);
    ResetImage(iconStencil.Get(), true);
    ResetImage(doubleIcon.Get(), true);
    if (Engine::Transform* figure = BrushTransform()) {
        Engine::Tween::Kill(figure);
        figure->SetLocalPosition(BRUSH_START);
        figure->SetLocalEulerAngles({0, 0, 0});
        figure->gameObject()->SetActive(true);
    }
    isHandling = false;
    isGuiding = false;
    isRemoving = false;
    startRemoving = false;
    isDoubleSwipe = false;
    isPaintCompleted = false;
    isPeeled = false;
    if (Engine::RectTransform* canvas = canvasRect.Get()) canvas->SetAnchoredPosition3D(CANVAS_POSITION);
    beginBrushPos = STROKE_BEGIN;
    endBrushPos = STROKE_END;
    gameObject()->SetActive(true);
}

// Can be called again for another stencil: the slide under way is dropped and the new sheet starts
// from the side once more.
void StencilController::OnChoosingStencil(int id) {
    Engine::RectTransform* sheet = layerRect.Get();
    if (!sheet) return;
    Engine::Tween::Kill(sheet);
    sheet->SetAnchoredPosition(SHEET_AWAY);
    sheet->gameObject()->SetActive(true);
    const std::string folder = "Stencils/" + std::to_string(id);
    const auto design = Engine::SpriteStore::Load(folder + "/Stencil");
    // Both images get the same design, so the sprite is passed twice and not moved. The second
    // copy stays at fill 0 unless a special stencil's second stroke fills it.
    if (Engine::UIImage* icon = iconStencil.Get()) icon->SetSprite(design);
    if (Engine::UIImage* icon = doubleIcon.Get()) icon->SetSprite(design);
    LoadSheetPicture(baseStencil.Get(), folder + "/Base.png");
    LoadSheetPicture(paintStencil.Get(), folder + "/Paint.png");
    Engine::Tween::AnchorPos(sheet, {0, 0}, SHEET_IN_SECONDS).SetEase(Engine::Ease::OutQuad);
}

// The stencil id must already be in the sequencer's stencilData, because it decides here between
// one stroke and two.
void StencilController::OnChoosingColor(std::shared_ptr<const ColorDataSO> so) {
    if (!so) return;
    const GamePlayController* sequencer = Sequencer();
    const bool special = sequencer && IsSpecialStencil(sequencer->stencilData.id);
    // For a special stencil the design is tinted at alpha 135 / 255, about 0.53, whatever the
    // colour. The second stroke then fills doubleIcon, which Init left plain white. The polish on
    // the sheet takes the real colour in both cases.
    if (Engine::UIImage* icon = iconStencil.Get()) icon->SetColor(special ? SPECIAL_TINT : so->color);
    isDoubleSwipe = special;
    if (Engine::UIImage* paint = paintStencil.Get()) paint->SetColor(so->color);

    if (SkeletonAnimatorController* figure = brush.Get()) figure->SetNormalColorSkin(so->id);
    if (Engine::RectTransform* icons = iconRect.Get()) icons->gameObject()->SetActive(true);
    if (CoreUI::GameScreenHud* screen = GameScreen()) {
        screen->InitProgressBar();
        screen->ShowPowderPolishUI("ColorIcons/StencilsAndPaint/" + std::to_string(so->id) + "/Polish.png");
    }
    // A colour tried again brings the brush in afresh.
    StopAllTasks();
    // The old task has to be stopped before this one starts, or two of them would move the same
    // brush and write the same flags.
    StartTask(Painting());
}

// The whole sequence in order: brush in, first stroke, an optional second stroke, brush out, peel.
// Each co_await holds back what follows, so the flags set between them mark the phase the player
// is in.
Engine::Task StencilController::Painting() {
    Engine::Transform* figure = BrushTransform();
    if (!figure) co_return;
    Engine::Tween::Kill(figure);
    Engine::Tween::LocalRotate(figure, BRUSH_TILT, BRUSH_IN_SECONDS).SetEase(Engine::Ease::OutQuad);
    // The tilt started above is not awaited; it lasts the same 0.75 s as this move, so the two end
    // together.
    co_await Engine::Wait::Finished(
        Engine::Tween::LocalMove(figure, beginBrushPos, BRUSH_IN_SECONDS).SetEase(Engine::Ease::OutQuad));
    // Set once the brush has arrived, so View does not ask for a press while it is still flying
    // in.
    isGuiding = true;
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->ShowSwipeGuideStencil();

    co_await Stroke(figure);
    if (isDoubleSwipe) {
        // The special stencils take a second stroke: the brush goes back to the start for it.
        isHandling = false;
        isGuiding = false;
        isRemoving = false;
        startRemoving = false;
        // Cleared after Stroke has read it for the progress share. isPaintCompleted is left true
        // on purpose of the next Stroke, which takes it as the sign to fill doubleIcon.
        isDoubleSwipe = false;
        if (SkeletonAnimatorController* animation = brush.Get()) animation->StopAnim();
        // The 0.5 s delay and the 0.75 s move put about 1.25 s between the first stroke and the
        // guide for the second.
        co_await Engine::Wait::Finished(Engine::Tween::LocalMove(figure, beginBrushPos, BRUSH_IN_SECONDS)
                                            .SetDelay(BRUSH_BACK_DELAY)
                                            .SetEase(Engine::Ease::OutQuad));
        isGuiding = true;
        if (CoreUI::GameScreenHud* screen = GameScreen()) {
            screen->ShowSwipeGuideStencil();
            screen->ShowDoItAgain();
        }
        co_await Stroke(figure);
    }

    // The brush leaves and the sheet waits to be peeled.
    co_await Engine::Wait::Seconds(COMPLETE_DELAY);
    if (SkeletonAnimatorController* animation = brush.Get()) animation->StopAnim();
    Engine::Tween::Kill(figure);
    // Turning and leaving run side by side for BRUSH_OUT_SECONDS, and the wait below has the same
    // length, so the peel begins when the brush is away.
    Engine::Tween::LocalRotate(figure, {0, 0, 0}, BRUSH_OUT_SECONDS);
    Engine::Tween::LocalMove(figure, BRUSH_AWAY, BRUSH_OUT_SECONDS);
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->HidePowderPolishUI();
    co_await Engine::Wait::Seconds(BRUSH_OUT_SECONDS);
    co_await Peel();
}

// Serves both strokes. isPaintCompleted tells them apart: false on the first, true on the second.
// The brush pointer comes from Painting and is used across the waits.
Engine::Task StencilController::Stroke(Engine::Transform* figure) {
    co_await Engine::Wait::Press();
    CoreUI::GameScreenHud* screen = GameScreen();
    if (screen) {
        screen->HideSwipeGuideUI();
        screen->HideDoItAgain();
    }
    isHandling = true;
    isGuiding = false;
    {
        // The stroke starts with the press; from then on it runs only while the finger stays down.
        Engine::HoldGate hold(Engine::HoldGate::Start::Running);
        // Ties the sound to the finger: it stops when the finger lifts and starts again when the
        // finger returns.
        hold.OnChange([](bool held) {
            if (held)
                StartPaintSound();
            else
                StopPaintSound();
        });
        // The fills, the bar and the brush all take STROKE_SECONDS, which keeps the edge of the
        // design under the brush.
        if (isPaintCompleted) {
            FillTo(doubleIcon.Get(), 1, STROKE_SECONDS);
            if (screen) screen->AutoSliding(STROKE_SECONDS, {}, false, 1);
        } else {
            FillTo(iconStencil.Get(), 1, STROKE_SECONDS);
            FillTo(paintStencil.Get(), 1, STROKE_SECONDS);
            // The last argument is the bar's goal: 0.5 for the first of two strokes, and 1 for a
            // single stroke. The second stroke above also passes 1.
            if (screen) screen->AutoSliding(STROKE_SECONDS, {}, true, isDoubleSwipe ? 0.5f : 1.0f);
        }
        if (SkeletonAnimatorController* animation = brush.Get()) animation->PaintAnim();
        StartPaintSound();
        co_await Engine::Wait::Finished(Engine::Tween::LocalMove(figure, endBrushPos, STROKE_SECONDS));
        isHandling = false;
    }
    // Done after the hold gate has gone out of scope, so its callback cannot start the sound
    // again.
    StopPaintSound();
    isPaintCompleted = true;
}

// The last phase: wait for a press, pull the sheet off, clear the guides, then celebrate and hand
// over.
Engine::Task StencilController::Peel() {
    CoreUI::GameScreenHud* screen = GameScreen();
    if (screen) screen->HideProgressBar();
    isGuiding = false;
    // Set before the press comes, since View derives both wantsPress and wantsHold from it, and
    // LetGo uses it to know that the dragger is up.
    isRemoving = true;
    if (screen) screen->ShowSwipeGuideRemoveStencil();
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (ui) ui->ShowDragger(PAINT_SOUND);
    {
        // The sheet comes off on the first press, and only while the finger is down.
        Engine::HoldGate hold(Engine::HoldGate::Start::Running);
        co_await hold.NextPress();
        startRemoving = true;
        if (screen) screen->HideSwipeGuideUI();
        Engine::TweenHandle peeling;
        if (Engine::RectTransform* sheet = layerRect.Get()) {
            Engine::Tween::Kill(sheet);
            peeling = Engine::Tween::AnchorPos(sheet, SHEET_PEELED, PEEL_SECONDS);
        }
        co_await Engine::Wait::Finished(peeling);
        // isRemoving drops and isPeeled rises with no wait between them, so View goes straight
        // from "peeling" to "peeled".
        isRemoving = false;
        isPeeled = true;
    }
    // From here on the gate is gone, so the celebration and the sheet's fall no longer depend on
    // the finger.
    if (ui) {
        ui->HideDragger();
        ui->HideGuide();
    }
    if (screen) screen->OnStepComplete();
    StopPaintSound();
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->Play(nullptr, false);
    if (screen) screen->ShowCongratsUI();
    // The sheet falls from y -377 to y -1350 at the same x, and the sequencer is told after that,
    // so the step does not end with the sheet still in view.
    if (Engine::RectTransform* sheet = layerRect.Get())
        co_await Engine::Wait::Finished(
            Engine::Tween::AnchorPos(sheet, SHEET_GONE, SHEET_OUT_SECONDS).SetEase(Engine::Ease::InQuad));
    if (GamePlayController* sequencer = Sequencer()) sequencer->GameplayCompleted();
}

// Builds the report from the flags alone and changes nothing. The phase takes the first flag that
// holds, starting with isPeeled, and "choosing" is what remains when none does.
StationView StencilController::View() const {
    StationView view;
    view.wantsPress = isGuiding || isRemoving;
    view.wantsHold = isHandling || isRemoving;
    view.underWay = isGuiding || isHandling || isRemoving;
    view.done = isPeeled;
    view.phase = isPeeled     ? "peeled"
                 : isRemoving ? "peeling"
                 : isHandling ? "stroking"
                 : isGuiding  ? "waiting for the stroke"
                              : "choosing";
    // One bit per flag, so combinations stay distinct: 1 waits for the first stroke, 2 is that
    // stroke, 1 + 8 = 9 waits for the second, 2 + 8 = 10 is the second, and 4 + 8 = 12 is the
    // peel.
    view.progress = (isGuiding ? 1 : 0) + (isHandling ? 2 : 0) + (isRemoving ? 4 : 0) + (isPaintCompleted ? 8 : 0);
    if (const GamePlayController* sequencer = Sequencer()) view.chosen = sequencer->stencilData.id;
    return view;
}

// Reads isRemoving to decide whether the dragger needs hiding, so callers must clear the flags
// after this call and not before.
void StencilController::LetGo() {
    StopPaintSound();
    if (isRemoving)
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->HideDragger();
}

void StencilController::OnDisable() {
    LetGo();
    isGuiding = false;
    isHandling = false;
    isRemoving = false;
}

void StencilController::OnDestroy() { LetGo(); }

void StencilController::DestroyThis() {
    // The object goes at the end of the frame; the game must not stay frozen until then.
    StopAllTasks();
    LetGo();
    // With the flags cleared here, a later LetGo from OnDisable or OnDestroy finds isRemoving
    // false and leaves the dragger alone.
    isGuiding = false;
    isHandling = false;
    isRemoving = false;
    // Releasing memory swallows its own failures, and a destroy only queues the object.
    GameController::ReleaseMemory();
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace GamePlay
