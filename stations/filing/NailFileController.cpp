#include "stations/filing/NailFileController.h"

#include <optional>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/NailDataSO.h"
#include "core/data/NailFileDataSO.h"
#include "core/database/DataBaseManager.h"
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
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "sdk/Interstitials.h"
#include "sdk/MediationManager.h"
#include "shared/fx/SingleVFXController.h"

namespace GamePlay {

namespace {
constexpr const char* FILING_SOUND = "Filing";
constexpr const char* HOLD_GUIDE = "Tap and Hold";

CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

CoreSound::SoundManager* Sound() { return CoreSound::SoundManager::Instance(); }

// Called for every stroke and every press; the check keeps a loop that is already running from
// being started over.
void PlayFilingSound() {
    CoreSound::SoundManager* sound = Sound();
    if (sound && !sound->CheckPlayingSound(FILING_SOUND)) sound->Play(FILING_SOUND, true, 1, -1);
}

void StopFilingSound() {
    if (CoreSound::SoundManager* sound = Sound()) sound->StopSound(FILING_SOUND);
}

// Waits until the game clock reaches `due`. The filing keeps one running deadline instead of
// starting each wait from the frame it wakes in, so the strokes do not drift behind the progress
// bar, which fills over the exact filing time.
Engine::Wait::Awaiter WaitUntil(double due) {
    // A stroke due at 10.15 that wakes at 10.16 leaves 0.04 s until the dust at 10.20, not 0.05,
    // so lateness is absorbed instead of adding up.
    return Engine::Wait::Seconds(static_cast<float>(due - Engine::Time::time()));
}

// Kills the running tween first, as its next step would write over the values set here. This lands
// the file exactly on a stroke's end even if the tween was a little short of it.
void Place(Engine::Transform* target, Engine::Vec3 position, float angle) {
    Engine::Tween::Kill(target);
    target->SetLocalPosition(position);
    target->SetLocalEulerAngles({0, 0, angle});
}
}  // namespace

// Five nails give 5 x 7 x 0.15 + 4 x 0.75 = 8.25 s. The move to the first nail is left out because
// the bar starts only once the file has arrived there.
float NailFileController::FillSeconds(int nails) {
    if (nails <= 0) return 0;
    return static_cast<float>(nails) * (STROKES_PER_NAIL * STROKE_SECONDS) +
           static_cast<float>(nails - 1) * MOVE_TO_NAIL_SECONDS;
}

int NailFileController::NailCount() const { return myData ? static_cast<int>(myData->info.size()) : 0; }

StationView NailFileController::View() const {
    StationView view;
    view.wantsHold = isFilingNail;
    view.underWay = isFilingNail;
    view.done = filed >= NailCount();
    view.phase = isFilingNail ? "filing" : view.done && filed > 0 ? "done" : "idle";
    view.progress = filed;
    return view;
}

void NailFileController::Init() {
    const GamePlayController* sequencer = Sequencer();
    std::shared_ptr<const NailDataSO> nailSO = sequencer ? sequencer->nailData.nailSO : nullptr;
    std::shared_ptr<const ColorDataSO> colorSO = sequencer ? sequencer->nailData.colorSO : nullptr;
    shapeData = nailSO && colorSO ? GamePlayController::GetShapePartData(*nailSO, *colorSO) : ShapePartData{};
    // A shape without stroke data (or none chosen) files no nail: the station goes straight on to
    // its finish, as for a shape whose list of strokes is empty.
    myData = nailSO ? DataAssets::LoadNailFileDataSO(nailSO->id) : nullptr;
    filed = 0;

    if (nailResult) {
        nailResult->SetSprite(Engine::SpriteStore::Load(shapeData.uncutImage));
        nailResult->SetColor(colorSO ? colorSO->color : Engine::Color{1, 1, 1, 1});
    }
    if (highlight && nailSO) highlight->SetSprite(Engine::SpriteStore::Load(nailSO->highlight));
    // With no nails to file, the form keeps the picture it already has.
    if (form && NailCount() > 0) form->SetSprite(Engine::SpriteStore::Load(shapeData.cutImage));

    if (form) {
        Engine::Tween::Kill(form->transform());
        form->transform()->SetLocalPosition(FORM_AWAY);
    }
    if (file) {
        Place(file->transform(), FILE_START, 0);
        const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
        if (GameController* game = GameController::Instance())
            game->LoadImageResources(file, "Files/" + std::to_string(db ? db->GetCurrentFileId() : 1));
        file->gameObject()->SetActive(true);
    }

    isFilingNail = false;
    if (vfx) vfx->gameObject()->SetActive(false);
    if (glistenVFX) glistenVFX->gameObject()->SetActive(false);
    gameObject()->SetActive(true);

    Engine::Ref<NailFileController> self(this);
    // Filing begins when the form has reached its place, or at once if there is no form. The Ref
    // covers a station released during the slide.
    auto slid = [self] {
        if (NailFileController* station = self.Get()) station->StartFilingNail();
    };
    if (form)
        Engine::Tween::LocalMove(form->transform(), {0, 0, 0}, FORM_SLIDE_SECONDS).OnComplete(slid);
    else
        slid();
}

void NailFileController::StartFilingNail() {
    StartTask(FilingNail());
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->InitProgressBar();
}

Engine::Task NailFileController::FilingNail() {
    const int nails = NailCount();
    // Raised on the arrival at the first nail: from then on the file strokes only while held.
    std::optional<Engine::HoldGate> hold;
    for (int i = 0; i < nails; ++i) {
        const NailFileInfo stroke = myData->info[static_cast<std::size_t>(i)];
        double due = Engine::Time::time() + MOVE_TO_NAIL_SECONDS;
        if (file) {
            Engine::Tween::LocalMove(file->transform(), stroke.beginPos, MOVE_TO_NAIL_SECONDS);
            Engine::Tween::LocalRotate(file->transform(), {0, 0, stroke.angle}, MOVE_TO_NAIL_SECONDS);
        }
        co_await WaitUntil(due);
        if (file) Place(file->transform(), stroke.beginPos, stroke.angle);

        if (i == 0) {
            if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->ShowGuide(HOLD_GUIDE);
            isFilingNail = true;
            // Nothing moves until the player presses. This frame's tweens still step on the clock
            // the frame began with, so the bar and the first stroke start a frame later, frozen.
            hold.emplace(Engine::HoldGate::Start::Frozen);
            hold->OnChange([](bool held) {
                if (held)
                    PlayFilingSound();
                else
                    StopFilingSound();
            });
            co_await Engine::Wait::NextFrame();
            if (CoreUI::GameScreenHud* screen = GameScreen()) screen->AutoSliding(FillSeconds(nails), {}, true, 1);
            due = Engine::Time::time();
        }

        const Engine::Vec3 dust{(stroke.beginPos.x + stroke.endPos.x) / 2, (stroke.beginPos.y + stroke.endPos.y) / 2,
                                DUST_DEPTH};
        for (int s = 0; s < STROKES_PER_NAIL; ++s) {
            // Four strokes out and three back: the nail ends with the file at endPos.
            const Engine::Vec3 target = s % 2 == 0 ? stroke.endPos : stroke.beginPos;
            if (file) Engine::Tween::LocalMove(file->transform(), target, STROKE_SECONDS);
            co_await WaitUntil(due + DUST_AFTER_SECONDS);
            PlayFilingSound();
            if (vfx) {
                vfx->transform()->SetLocalPosition(dust);
                vfx->Play(nullptr, false);
            }
            due += STROKE_SECONDS;
            co_await WaitUntil(due);
            if (file) Place(file->transform(), target, stroke.angle);
        }
        StopFilingSound();
        // Picture i shows the hand once nail i has been filed, so it comes after the nail's strokes.
        if (nailResult && static_cast<std::size_t>(i) < shapeData.fileImages.size())
            nailResult->SetSprite(Engine::SpriteStore::Load(shapeData.fileImages[static_cast<std::size_t>(i)]));
        filed = i + 1;
    }
    // After the last nail the game runs at normal speed whether or not the finger is down.
    hold.reset();
    Finish();
}

void NailFileController::Finish() {
    isFilingNail = false;
    StopFilingSound();
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->HideGuide();
    CoreUI::GameScreenHud* screen = GameScreen();
    if (screen) screen->OnStepComplete();

    Engine::Ref<NailFileController> self(this);
    auto fileOut = [self] {
        NailFileController* station = self.Get();
        if (!station) return;
        if (station->vfx) station->vfx->gameObject()->SetActive(false);
        if (CoreUI::GameScreenHud* s = GameScreen()) s->HideProgressBar();
    };
    auto formOut = [self] {
        NailFileController* station = self.Get();
        if (!station) return;
        if (station->glistenVFX) station->glistenVFX->Play(nullptr, false);
        if (CoreUI::GameScreenHud* s = GameScreen()) s->ShowCongratsUI();
        if (HalcyraSDK::MediationManager* mediation = HalcyraSDK::MediationManager::Instance())
            if (HalcyraSDK::Interstitials* interstitial = mediation->interstitials())
                interstitial->ShowInterstitial(false, nullptr);
        auto complete = [self] {
            if (NailFileController* s = self.Get()) s->OnComplete();
        };
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance())
            ui->StartDelayAction(CHOOSER_DELAY_SECONDS, complete);
        else
            complete();
    };
    auto turnedBack = [self, formOut] {
        NailFileController* station = self.Get();
        if (!station) return;
        if (station->form)
            Engine::Tween::LocalMove(station->form->transform(), FORM_AWAY, FINISH_SECONDS).OnComplete(formOut);
        else
            formOut();
    };
    if (!file) {
        fileOut();
        turnedBack();
        return;
    }
    Engine::Tween::Kill(file->transform());
    Engine::Tween::LocalMove(file->transform(), FILE_EXIT, FINISH_SECONDS).OnComplete(fileOut);
    Engine::Tween::LocalRotate(file->transform(), {0, 0, 0}, FINISH_SECONDS).OnComplete(turnedBack);
}

void NailFileController::OnComplete() {
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChooseNailOptionPopup();
}

void NailFileController::OnDisable() {
    isFilingNail = false;
    StopFilingSound();
}

void NailFileController::OnDestroy() { StopFilingSound(); }

void NailFileController::DestroyThis() {
    // The object goes at the end of the frame; its hold on the clock goes now. Releasing memory
    // swallows its own failures, and a destroy only queues the object.
    StopAllTasks();
    isFilingNail = false;
    StopFilingSound();
    GameController::ReleaseMemory();
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace GamePlay
