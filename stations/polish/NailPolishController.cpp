/*
 * Runs the powder polish step from the form sliding in to the handover to filing. Init lays out
 * the starting scene, MoveForm brings the form in, SetData and ChooseColor apply the player's
 * picks, and ConfirmNailColor switches both scratch masks on and starts the coroutine that puts
 * the coloured nails under them. Update then moves the brush until OnComplete fills the masks and,
 * after a delay, RemoveForm slides the form off and hands over. The two scratchEnabled flags are
 * the shared state: they decide whether presses count and whether completion may run.
 */
#include "stations/polish/NailPolishController.h"

#include "core/data/DataAssets.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "core/gameplay/NailPolishSequencer.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/fx/ScratchRevealMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/Wait.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "shared/fx/SingleVFXController.h"
#include "shared/fx/SkeletonAnimatorController.h"
#include "shared/util/Swallow.h"
#include "stations/polish/FollowingMouse.h"
#include "stations/polish/NailParts.h"
#include "stations/polish/PolishScreenHooks.h"

namespace GamePlay {

namespace {

constexpr Engine::Vec3 FORM_START{11, -15.7f, 0};
constexpr Engine::Vec3 SURFACE_B_AWAY{15, 0, 0};
constexpr Engine::Vec3 BRUSH_START{12, -0.4f, 0};
constexpr float BRUSH_IN_X = 1.2f;
constexpr float FORM_IN_SECONDS = 0.8f;
constexpr float BRUSH_IN_SECONDS = 0.5f;
// The form leaves in two legs: half a second to the end position from the polish data, then one
// second straight down to FORM_DOWN_Y.
constexpr float FORM_OFF_SECONDS = 0.5f;
constexpr float FORM_DOWN_SECONDS = 1.0f;
constexpr float FORM_DOWN_Y = -15.1f;

std::shared_ptr<Engine::Sprite> Picture(const std::string& path) {
    return path.empty() ? nullptr : Engine::SpriteStore::Load(path);
}

}  // namespace

// Without a database the tutorial counts as done, so the station follows the normal flow with its
// popup.
bool NailPolishController::AfterTutorial() const {
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    return !db || DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer);
}

bool NailPolishController::IsRubbing() const {
    const Engine::ScratchRevealMask* a = cardA.Get();
    const Engine::ScratchRevealMask* b = cardB.Get();
    return a && b && a->scratchEnabled() && b->scratchEnabled();
}

StationView NailPolishController::View() const {
    StationView view;
    view.underWay = IsRubbing();
    view.phase = view.underWay ? "rubbing" : "idle";
    const Engine::ScratchRevealMask* a = cardA.Get();
    const Engine::ScratchRevealMask* b = cardB.Get();
    // A plain sum of the two shares, so it runs from 0 to 2: 0.5 on A and 0.3 on B read as 0.8. It
    // is not the percentage that NailParts::RubbedPercent gives.
    view.progress = (a ? a->progress() : 0) + (b ? b->progress() : 0);
    return view;
}

// Puts every part back to its starting place, visibility and order, so nothing from an earlier run
// carries over. Tweens are killed before positions are set, since a running one would move the
// part away again.
void NailPolishController::Init() {
    if (Engine::SpriteRenderer* form = fullForm.Get()) {
        if (GameController* game = GameController::Instance()) {
            const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
            // Falls back to form 1 without a database, which loads "FullForms/1.png".
            const int formId = db ? db->GetCurrentFormId() : 1;
            game->LoadImageStreamingAssets(form, "FullForms/" + std::to_string(formId) + ".png");
        }
        form->SetSortingOrder(FORM_ORDER_ON_TOP);
        Engine::Tween::Kill(form->transform());
        form->transform()->SetLocalPosition(FORM_START);
        Engine::SetShown(form, true);
    }
    Engine::SetShown(nailResult.Get(), false);
    Engine::SetShown(borderForm.Get(), false);
    Engine::SetShown(surfaceA.Get(), false);
    if (Engine::SpriteRenderer* b = surfaceB.Get()) {
        // Surface B is shown but parked 15 units to the side. The bare nails stay visible through
        // baseNail until ShowResultCorou moves B over them.
        b->transform()->SetLocalPosition(SURFACE_B_AWAY);
        Engine::SetShown(b, true);
    }
    // Undoes what RemoveForm does at the end: the slide away and the hiding.
    if (Engine::Transform* trans = formTrans.Get()) {
        Engine::Tween::Kill(trans);
        trans->SetLocalPosition({0, 0, 0});
        trans->gameObject()->SetActive(true);
    }

    // Card A stays hidden until SetData gives it the surface of the chosen form; card B can show
    // already, as its surface is the bare nails.
    if (Engine::ScratchRevealMask* a = cardA.Get()) {
        a->SetScratchEnabled(false);
        Engine::SetShown(a, false);
    }
    if (Engine::ScratchRevealMask* b = cardB.Get()) {
        b->SetScratchEnabled(false);
        Engine::SetShown(b, true);
    }

    ResetBrush();
    if (FollowingMouse* follower = brush.Get()) {
        follower->isFollowing = false;
        Engine::SetShown(follower, false);
    }
    Engine::SetShown(borderNail.Get(), false);
    Engine::SetShown(baseNail.Get(), true);
    Engine::SetShown(vfx.Get(), false);

    // After the tutorial the bare nails have been handed over through SetBaseNailSprite, so the
    // mask can take them at once. In the tutorial the activation waits for the picture to load, so
    // the station does not appear without its nails.
    if (AfterTutorial()) {
        ShowBaseNailOnMaskB();
        gameObject()->SetActive(true);
        return;
    }
    // The tutorial customer skips the drill, so nobody has handed us her bare nails yet.
    GameController* game = GameController::Instance();
    Engine::SpriteRenderer* base = baseNail.Get();
    if (!game || !base) return;
    const int bodyId = game->customerData.so ? game->customerData.so->bodyId : 1;
    // The load may finish after the station is gone, so the callback goes through a reference it
    // can test instead of a bare this.
    Engine::Ref<NailPolishController> self = this;
    game->LoadImageStreamingAssets(base, "Hand/" + std::to_string(bodyId) + "/BaseNail.png", [self] {
        if (NailPolishController* station = self.Get()) {
            station->ShowBaseNailOnMaskB();
            station->gameObject()->SetActive(true);
        }
    });
}

// Mask B must carry the same picture as baseNail, because it takes that renderer's place when
// rubbing starts. With no sprite loaded yet, the mask keeps its surface.
void NailPolishController::ShowBaseNailOnMaskB() {
    Engine::ScratchRevealMask* b = cardB.Get();
    const Engine::SpriteRenderer* base = baseNail.Get();
    if (b && base && base->sprite()) b->SetSurfaceSprite(base->sprite());
}

// The popup opens as the slide starts, not when it ends. During the tutorial the form slides in
// but no popup is spawned here.
void NailPolishController::MoveForm() {
    Swallow::Run("NailPolishController.MoveForm", [this] {
        if (Engine::SpriteRenderer* form = fullForm.Get()) {
            Engine::Tween::Kill(form->transform());
            Engine::Tween::LocalMove(form->transform(), {0, 0, 0}, FORM_IN_SECONDS);
        }
        if (!AfterTutorial()) return;
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnNailPolishPopup();
    });
}

// Applies the picked shape and form tool; null data leaves the scene untouched. A form part
// without pictures clears the border and surface sprites, because Picture returns null for an
// empty path.
void NailPolishController::SetData(std::shared_ptr<const NailDataSO> data, int formId) {
    if (!data) return;
    myData = DataAssets::LoadNailPolishDataSO(data->id);
    formData = NailParts::GetFormPartData(*data, formId);
    if (Engine::SpriteRenderer* border = borderForm.Get()) border->SetSprite(Picture(formData.borderForm));
    if (Engine::SpriteRenderer* shine = highlight.Get()) shine->SetSprite(Picture(data->highlight));
    const auto surface = Picture(formData.surfaceForm);
    if (Engine::SpriteRenderer* a = surfaceA.Get()) a->SetSprite(surface);
    if (Engine::ScratchRevealMask* mask = cardA.Get()) {
        mask->SetSurfaceSprite(surface);
        Engine::SetShown(mask, true);
    }
    if (Engine::SpriteRenderer* outline = borderNail.Get()) outline->SetSprite(Picture(data->borderNail));
}

void NailPolishController::SetBaseNailSprite(std::shared_ptr<Engine::Sprite> sp2) {
    if (Engine::SpriteRenderer* base = baseNail.Get()) base->SetSprite(std::move(sp2));
}

void NailPolishController::ResetBrush() {
    FollowingMouse* follower = brush.Get();
    if (!follower) return;
    Engine::Tween::Kill(follower->transform());
    follower->transform()->SetLocalPosition(BRUSH_START);
}

void NailPolishController::BrushSlidesIn() {
    if (FollowingMouse* follower = brush.Get())
        Engine::Tween::LocalMoveX(follower->transform(), BRUSH_IN_X, BRUSH_IN_SECONDS);
}

// Each pick sends the brush back to its start and slides it in again. In the tutorial it waits
// there, visible, until InitBrushOnTut moves it.
void NailPolishController::ChooseColor() {
    ResetBrush();
    if (FollowingMouse* follower = brush.Get()) Engine::SetShown(follower, true);
    if (AfterTutorial()) BrushSlidesIn();
}

void NailPolishController::InitBrushOnTut() {
    Swallow::Run("NailPolishController.InitBrushOnTut", [this] {
        FollowingMouse* follower = brush.Get();
        if (!follower) return;
        if (auto* skin = follower->GetComponent<SkeletonAnimatorController>()) skin->SetNormalColorSkin(1);
        BrushSlidesIn();
    });
}

// Locks in the design and opens the rubbing. The result gets its uncut picture and colour here
// while still hidden; ShowResultCorou shows it once the masks cover it.
void NailPolishController::ConfirmNailColor() {
    const NailPolishSequencer* sequencer = NailPolishSequencer::Current();
    const NailFullData* design = sequencer ? &sequencer->currentNailData() : nullptr;
    if (design && design->nailSO && design->colorSO) {
        shapeData = NailParts::GetShapePartData(*design->nailSO, *design->colorSO);
        if (Engine::SpriteRenderer* result = nailResult.Get()) {
            result->SetSprite(Picture(shapeData.uncutImage));
            result->SetColor(design->colorSO->color);
        }
    }
    // From here IsRubbing is true and Update accepts presses, even while the coroutine below is
    // still waiting for its frames.
    if (Engine::ScratchRevealMask* a = cardA.Get()) a->SetScratchEnabled(true);
    if (Engine::ScratchRevealMask* b = cardB.Get()) b->SetScratchEnabled(true);
    Engine::SetShown(borderForm.Get(), true);
    Engine::SetShown(borderNail.Get(), true);
    // Drops the form from order 99 to 0, so it no longer lies on top during the frames before it
    // is hidden.
    if (Engine::SpriteRenderer* form = fullForm.Get()) form->SetSortingOrder(0);
    PolishScreenHooks::Run(PolishScreenHooks::Current().initProgressBar);
    StartTask(ShowResultCorou());
}

Engine::Task NailPolishController::ShowResultCorou() {
    // Two frames, so the masks have taken their surfaces before the nails under them show.
    co_await Engine::Wait::EndOfFrame();
    co_await Engine::Wait::EndOfFrame();
    // B moves in and the bare nails go in the same step, so there is no gap between the two.
    if (Engine::SpriteRenderer* b = surfaceB.Get()) b->transform()->SetLocalPosition({0, 0, 0});
    Engine::SetShown(baseNail.Get(), false);
    const NailPolishSequencer* sequencer = NailPolishSequencer::Current();
    // The conditional yields a temporary; binding it to a const reference keeps it alive until the
    // coroutine's scope ends.
    const auto& colour = sequencer ? sequencer->currentNailData().colorSO : nullptr;
    FollowingMouse* follower = brush.Get();
    if (auto* skin = follower ? follower->GetComponent<SkeletonAnimatorController>() : nullptr; skin && colour) {
        // Glow and normal powders have separate skins, so the id alone is not enough to pick one.
        if (colour->isGlowColor)
            skin->SetGlowColorSkin(colour->id);
        else
            skin->SetNormalColorSkin(colour->id);
    }
    // The coloured nails appear a frame after B has moved over them, so the cover is in place
    // before there is anything to hide.
    co_await Engine::Wait::EndOfFrame();
    Engine::SetShown(nailResult.Get(), true);
    Engine::SetShown(fullForm.Get(), false);
}

void NailPolishController::Update() {
    const CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (ui && ui->IsLoading()) return;
    FollowingMouse* follower = brush.Get();
    // A press needs rubbing to be on, but the release below does not, so a brush that is already
    // following still stops if rubbing ends while the finger is down.
    if (Engine::Input::GetMouseButtonDown() && IsRubbing()) {
        if (follower) {
            Engine::Tween::Kill(follower->transform());
            // The box of 99 units each way leaves the brush practically free, and the slide-in is
            // killed first so it cannot pull against the finger.
            follower->StartFollowingMouse(-99, 99, -99, 99);
            if (auto* anim = follower->GetComponent<SkeletonAnimatorController>()) anim->PaintAnim();
        }
        PolishScreenHooks::Run(PolishScreenHooks::Current().hideInfinityDrag);
    }
    if (Engine::Input::GetMouseButtonUp() && follower) {
        follower->StopFollowingMouse();
        if (auto* anim = follower->GetComponent<SkeletonAnimatorController>()) anim->StopAnim();
    }
}

void NailPolishController::OnComplete() {
    Engine::ScratchRevealMask* a = cardA.Get();
    Engine::ScratchRevealMask* b = cardB.Get();
    // Returns when both masks are already off, so a repeated call does not start a second
    // CompleteCorou. One mask still on is enough to go ahead.
    if (!a || !b || (!a->scratchEnabled() && !b->scratchEnabled())) return;
    Swallow::Run("NailPolishController.OnComplete", [&] {
        a->SetScratchEnabled(false);
        b->SetScratchEnabled(false);
        // Clears what the player left unrubbed, so the finished nails show no patches.
        a->FillInstantly();
        b->FillInstantly();
        // Hiding the brush stops its sound, even while the finger is still down.
        Engine::SetShown(brush.Get(), false);
        Engine::SetShown(borderNail.Get(), false);
        if (SingleVFXController* effect = vfx.Get()) effect->Play(nullptr, false);
        PolishScreenHooks::Run(PolishScreenHooks::Current().showCongratsUI);
        StartTask(CompleteCorou());
    });
}

Engine::Task NailPolishController::CompleteCorou() {
    co_await Engine::Wait::Seconds(COMPLETE_DELAY);
    Engine::SetShown(vfx.Get(), false);
    RemoveForm();
}

void NailPolishController::RemoveForm() {
    if (Engine::SpriteRenderer* border = borderForm.Get()) {
        border->SetSortingOrder(FORM_ORDER_ON_TOP);
        Engine::SetShown(border, true);
    }
    if (Engine::SpriteRenderer* form = fullForm.Get()) {
        form->SetSortingOrder(0);
        Engine::SetShown(form, true);
    }
    Engine::Transform* trans = formTrans.Get();
    const Engine::Vec2 end = myData ? myData->endFormPos : Engine::Vec2{0, 0};
    Engine::Ref<NailPolishController> self = this;
    // Shared by the animated and the immediate path. It finds the station again through self,
    // because the station may have been destroyed while the form was sliding.
    auto handOver = [self] {
        NailPolishController* station = self.Get();
        if (!station) return;
        const PolishScreenHooks& screen = PolishScreenHooks::Current();
        PolishScreenHooks::Run(screen.hideProgressBar);
        PolishScreenHooks::Run(screen.hidePowderUI);
        if (NailPolishSequencer* sequencer = NailPolishSequencer::Current()) sequencer->StartFilingNail();
        if (Engine::Transform* t = station->formTrans.Get()) t->gameObject()->SetActive(false);
        station->gameObject()->SetActive(false);
        station->DestroyThis();
    };
    // With nothing to slide, hand over at once; otherwise no tween would ever finish and filing
    // would not start.
    if (!trans) {
        handOver();
        return;
    }
    Engine::Tween::Kill(trans);
    // The second leg looks formTrans up again, as it may be gone by the time the first leg ends.
    Engine::Tween::LocalMove(trans, {end.x, end.y, 0}, FORM_OFF_SECONDS).OnComplete([self, end, handOver] {
        NailPolishController* station = self.Get();
        Engine::Transform* t = station ? station->formTrans.Get() : nullptr;
        if (!t) return;
        Engine::Tween::LocalMove(t, {end.x, FORM_DOWN_Y, 0}, FORM_DOWN_SECONDS).OnComplete(handOver);
    });
}

void NailPolishController::DestroyThis() {
    Swallow::Run("NailPolishController.DestroyThis", [this] {
        ReleaseTimeScale();
        GameController::ReleaseMemory();
        Engine::GameObject::Destroy(gameObject());
    });
}

void NailPolishController::OnDisable() { ReleaseTimeScale(); }

void NailPolishController::OnDestroy() { ReleaseTimeScale(); }

// Touches the scale only when it is exactly 0, so calling it from hide, destroy and DestroyThis in
// turn does no harm.
void NailPolishController::ReleaseTimeScale() {
    if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
}

}  // namespace GamePlay
