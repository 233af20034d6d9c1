/*
 * Runs the marbling station as one long task that pauses for the player. Init puts the scene and
 * state back to the start and launches Marbling, which waits on two signals: OnChooseMarble raises
 * the first once a pattern is loaded, and OnChooseMarbleColor raises the second once per ring. For
 * each ring ShowBorder guides the player and DropColour plays the drop; then Dip shows the
 * finished nails and the sequencer is told the gameplay is complete. The flags isWaitingForColor,
 * isDipping and isGuiding decide which input counts and what View reports.
 */
#include "stations/marble/MarbleController.h"

#include <algorithm>
#include <string>

#include "core/data/ColorDataSO.h"
#include "core/data/DataAssets.h"
#include "core/data/MarbleDataSO.h"
#include "core/data/NailDataSO.h"
#include "core/game/GameController.h"
#include "core/game/MarbleNails.h"
#include "core/gameplay/GamePlayController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/GameScreenHud.h"
#include "core/ui/UIManager.h"
#include "engine/app/SpriteStore.h"
#include "engine/base/Log.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextureCache.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/task/HoldGate.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWait.h"
#include "shared/fx/SingleVFXController.h"
#include "stations/marble/MarbleBorder.h"
#include "stations/marble/MarbleRim.h"

namespace GamePlay {

namespace {
CoreUI::GameScreenHud* GameScreen() { return CoreUI::GameScreenHud::Current(); }

// Null while there is no game or it has no sequencer, so callers test the result.
GamePlayController* Sequencer() {
    GameController* game = GameController::Instance();
    return game ? game->gamePlayController.Get() : nullptr;
}

std::shared_ptr<Engine::Sprite> Picture(const std::string& path) {
    return path.empty() ? nullptr : Engine::SpriteStore::Load(path);
}

// A picture that is missing or has an empty path leaves the renderer's current sprite in place.
void ShowPicture(Engine::SpriteRenderer* target, const std::string& path) {
    if (!target) return;
    if (auto sprite = Picture(path)) target->SetSprite(std::move(sprite));
}

template <class T>
T* At(const std::vector<Engine::Ref<T>>& list, int index) {
    // Any index outside the list gives null: with three entries, 0 to 2 are looked up while -1 and
    // 3 are not. Callers can therefore walk lists of different lengths with one index.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

MarbleBorder* BorderOf(Engine::SpriteRenderer* outline) {
    return outline ? outline->gameObject()->GetComponent<MarbleBorder>() : nullptr;
}

// A move of a part the station may lack: without it there is nothing to wait for.
Engine::TweenHandle Move(Engine::Transform* target, Engine::Vec3 to, float seconds) {
    return target ? Engine::Tween::LocalMove(target, to, seconds) : Engine::TweenHandle{};
}

void PlayDropSound() {
    if (CoreSound::SoundManager* sound = CoreSound::SoundManager::Instance())
        sound->Play(MarbleController::DROP_SOUND, false, 1, -1);
}

// Where the nail layers sit over the hand: the first shape is drawn a little larger than the rest.
constexpr Engine::Vec3 LAYERS_FIRST_SHAPE_POS{0, 0.15f, 0};
constexpr Engine::Vec3 LAYERS_FIRST_SHAPE_SCALE{0.75f, 0.75f, 1};
// Offset used for every shape but the first, together with the smaller scale below.
constexpr Engine::Vec3 LAYERS_POS{-0.68f, 1.08f, 0};
constexpr Engine::Vec3 LAYERS_SCALE{0.65f, 0.65f, 1};
}  // namespace

// Brings the station to its starting state, whatever an earlier run left behind, and starts the
// marbling task last, when everything it reads has been reset.
void MarbleController::Init() {
    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->gameObject()->SetActive(false);
    ShowPicture(bowl.Get(), BOWL_PICTURE);
    // The water and the surface drawn over the hand share one loaded picture.
    if (auto waterPicture = Picture(WATER_PICTURE)) {
        for (Engine::SpriteRenderer* surface : {water.Get(), highLayerGO.Get()})
            if (surface) surface->SetSprite(waterPicture);
    }
    const GamePlayController* sequencer = Sequencer();
    const NailFullData* design = sequencer ? &sequencer->nailData : nullptr;
    // Shape and colour are both needed to find the cut image; without either, the nails keep their
    // present look.
    if (design && design->nailSO && design->colorSO) {
        const ShapePartData part = GamePlayController::GetShapePartData(*design->nailSO, *design->colorSO);
        const auto cut = Picture(part.cutImage);
        if (Engine::SpriteRenderer* nails = nailResult.Get()) {
            if (cut) nails->SetSprite(cut);
            nails->SetColor(design->colorSO->color);
        }
        // The mask takes the same cut as the nails, so the pattern ends at their edges.
        if (Engine::SpriteMask* mask = nailMask.Get(); mask && cut) mask->SetSprite(cut);
        ShowPicture(highlight.Get(), design->nailSO->highlight);
    }

    Engine::SetShown(highLayerGO.Get(), false);
    if (Engine::Transform* handTrans = hand.Get()) {
        // A move still running would carry the hand away again after it is placed here.
        Engine::Tween::Kill(handTrans);
        handTrans->SetLocalPosition({0, 0, 0});
        handTrans->gameObject()->SetActive(true);
    }
    if (Engine::Transform* dropper = brush.Get()) {
        Engine::Tween::Kill(dropper);
        dropper->SetLocalPosition(DROPPER_REST);
        dropper->SetLocalEulerAngles({0, 0, DROPPER_REST_ANGLE});
        dropper->gameObject()->SetActive(true);
    }

    amountColors = 0;
    myData = nullptr;
    isWaitingForColor = false;
    isDipping = false;
    // The nail layers set the count for all three lists; At copes with a shorter one.
    for (int i = 0; i < static_cast<int>(nailLayers.size()); ++i) {
        Engine::SetShown(At(nailLayers, i), false);
        Engine::SetShown(At(highLayerRims, i), false);
        Engine::SetShown(At(lowLayerRims, i), false);
    }
    isGuiding = false;
    // A choice signalled in an earlier run must not let the new task past its first wait.
    patternChosen.Reset();
    colourChosen.Reset();
    gameObject()->SetActive(true);
    // Two marbling tasks at once would both move the hand and answer the same signals.
    StopAllTasks();
    StartTask(Marbling());
}

// The order of steps is the station's script. Each co_await holds back the next step, and
// StopAllTasks is what abandons it midway.
Engine::Task MarbleController::Marbling() {
    co_await Engine::Wait::Finished(Move(hand.Get(), HAND_AWAY, HAND_AWAY_SECONDS));
    HideAllBorder();
    // The surface is drawn over the hand only during the dip; its rings show from now on.
    if (Engine::SpriteRenderer* surface = highLayerGO.Get()) {
        // The renderer is switched off but its object is switched on, so the water stays hidden
        // without hiding what hangs below it.
        surface->SetEnabled(false);
        surface->gameObject()->SetActive(true);
    }
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChooseMarblePopup();
    co_await patternChosen;  // OnChooseMarble has loaded a pattern with rings

    // One colour per ring, inner ring first; each drop spreads before the next ring is guided.
    for (int ring = 0; ring < ringCount(); ++ring) {
        ShowBorder(ring);
        co_await colourChosen;
        co_await DropColour(ring, chosenColour);
        // Counted after the drop has spread and the dropper is back, so with three rings View sees
        // 1, 2, 3 at the end of each drop.
        amountColors = ring + 1;
    }
    co_await Dip();

    if (SingleVFXController* vfx = glistenVFX.Get()) vfx->Play(nullptr, false);
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->ShowCongratsUI();
    // Leaves the congratulations on screen for 1.25 seconds before the sequencer takes over.
    co_await Engine::Wait::Seconds(COMPLETE_DELAY_SECONDS);
    if (GamePlayController* sequencer = Sequencer()) sequencer->GameplayCompleted();
}

// Plays one drop: the dropper moves to the ring, the drop fades in, the surface ring appears, and
// the dropper returns. Colours are set on all the ring's renderers first, before anything is
// revealed.
Engine::Task MarbleController::DropColour(int ring, Engine::Color color) {
    Engine::Transform* dropper = brush.Get();
    // The preview slide from OnTryMarbleColor may still be running and would compete with the move
    // to the ring.
    if (dropper) Engine::Tween::Kill(dropper);
    if (Engine::SpriteRenderer* tip = topBrush.Get()) tip->SetColor(color);
    StopPulse(ring);
    // Opaque already, but the object stays hidden until the drop below it has spread.
    if (Engine::SpriteRenderer* surface = At(highLayerRims, ring)) surface->SetColor({color.r, color.g, color.b, 1});
    Engine::SpriteRenderer* drop = At(lowLayerRims, ring);
    if (drop) {
        // Starts at alpha 0 so that the fade to 1 reads as the colour spreading.
        drop->SetColor({color.r, color.g, color.b, 0});
        drop->gameObject()->SetActive(true);
    }
    // The hidden nail layer also serves as the record of this ring's colour, which DressNails
    // reads back before the dip.
    if (Engine::SpriteRenderer* onNails = At(nailLayers, ring)) onNails->SetColor(color);

    // The index is in range because Marbling loops below ringCount, which is 0 without a pattern.
    co_await Engine::Wait::Finished(Move(dropper, myData->rims[static_cast<std::size_t>(ring)].rimsPos, DROP_SECONDS));
    PlayDropSound();
    if (drop) co_await Engine::Wait::Finished(Engine::Tween::Fade(drop, 1, SPREAD_SECONDS));
    Engine::SetShown(At(highLayerRims, ring), true);
    co_await Engine::Wait::Finished(Move(dropper, DROPPER_REST, DROPPER_BACK_SECONDS));
}

// Lowers the hand into the bowl and brings it out with the pattern on. The approach and the return
// home run freely; the part between them needs the finger held.
Engine::Task MarbleController::Dip() {
    isDipping = true;
    // Every ring is coloured: the outlines and placeholders have stopped, faded out, for good.
    HideAllBorder();
    ReleaseGuides(ringCount());
    // Composed while the nail layers are still hidden, so the finished picture is ready when they
    // are shown under water.
    DressNails();
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->InitProgressBar();
    co_await Engine::Wait::Finished(Move(hand.Get(), HAND_OVER_BOWL, HAND_OVER_BOWL_SECONDS));

    // Drawn over the hand from now on, the surface makes the hand appear to go under it.
    if (Engine::SpriteRenderer* surface = highLayerGO.Get()) surface->SetEnabled(true);
    // View asks for a hold while this is set, and OnDisable uses it to know that a guide is up.
    isGuiding = true;
    CoreUI::UIManager* ui = CoreUI::UIManager::Instance();
    if (ui) ui->ShowGuide(HOLD_GUIDE);
    {
        // From here the dip, its bar and its splash move only while the finger is held.
        Engine::HoldGate hold(Engine::HoldGate::Start::Frozen);
        // The bar lasts 1 + 0.5 + 0.75 = 2.25 seconds, the same as the two held moves below with
        // their delay.
        if (CoreUI::GameScreenHud* screen = GameScreen())
            screen->AutoSliding(DIP_BAR_SECONDS, nullptr, true, 1);
        // The splash comes 0.5 seconds in, halfway through the one-second descent.
        if (ui) ui->StartDelayAction(SPLASH_DELAY_SECONDS, PlayDropSound);
        co_await Engine::Wait::Finished(Move(hand.Get(), HAND_IN_WATER, DIP_SECONDS));
        // Revealed at the lowest point, so the pattern is already on the nails when the hand
        // rises.
        for (const auto& layer : nailLayers) Engine::SetShown(layer.Get(), true);
        // The delay is the soak: the hand rests 0.5 seconds in the water, then takes 0.75 to rise.
        co_await Engine::Wait::Finished(Move(hand.Get(), HAND_OVER_BOWL, LIFT_SECONDS).SetDelay(SOAK_SECONDS));
        Engine::SetShown(highLayerGO.Get(), false);
        isGuiding = false;
    }
    // The hold gate has gone out of scope by now, so the hand travels home without a finger on the
    // screen.
    if (ui) ui->HideGuide();
    if (CoreUI::GameScreenHud* screen = GameScreen()) screen->OnStepComplete();
    co_await Engine::Wait::Finished(Move(hand.Get(), {0, 0, 0}, HAND_HOME_SECONDS));
    // Cleared after the hand is home, because View reports the station done once this is false and
    // every ring is coloured.
    isDipping = false;
}

// Derives a snapshot from the flags and counters without changing anything.
StationView MarbleController::View() const {
    StationView view;
    view.underWay = isDipping;
    view.wantsHold = isGuiding;
    view.wantsPress = isGuiding;
    // The test for more than 0 matters before a pattern is chosen: ringCount is 0 then, and 0 >= 0
    // alone would report the station done.
    view.done = amountColors > 0 && amountColors >= ringCount() && !isDipping;
    // The first match wins, so the order counts. With a pattern loaded and no other state
    // matching, a drop or the step around it is under way.
    view.phase = isDipping           ? "dipping"
                 : isWaitingForColor ? "colouring"
                 : view.done         ? "done"
                 : myData            ? "dropping"
                                     : "choosing";
    const GamePlayController* sequencer = Sequencer();
    // Later steps weigh in on top of earlier ones: two colours in marbleData and one finished drop
    // give 2 * 4 + 1 * 2 = 10, and a dip under way adds 1.
    view.progress = (sequencer ? static_cast<double>(sequencer->marbleData.colors.size()) * 4 : 0) + amountColors * 2 +
                    (isDipping ? 1 : 0);
    return view;
}

// The sprite goes on the hand's first child, so the order of children in the template matters. A
// hand without children, or a first child without a renderer, is left alone.
void MarbleController::SetHandSprite(std::shared_ptr<Engine::Sprite> sp2) {
    Engine::Transform* handTrans = hand.Get();
    if (!handTrans || handTrans->childCount() == 0) return;
    if (auto* finger = handTrans->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>())
        finger->SetSprite(std::move(sp2));
}

// Accepts one pattern per run and returns false for a second choice or one that could not be
// loaded. The signal follows SetData because Marbling reads the ring count as soon as it resumes.
bool MarbleController::OnChooseMarble(int id) {
    if (myData) return false;
    SetData(id);
    if (!myData) return false;
    patternChosen.Notify();
    return true;
}

void MarbleController::SetData(int id) {
    myData = DataAssets::LoadMarbleDataSO(id);
    if (!myData) return;
    patternId = id;
    // A pattern without rings would skip straight to the dip. Dropping it here makes
    // OnChooseMarble return false, and another pattern can still be chosen.
    if (myData->rims.empty()) {
        Engine::Log::Warning("MarbleController: pattern " + DataAssets::MarblePath(id) + " has no rims");
        myData = nullptr;
        return;
    }
    // Each ring's pictures are loaded when the ring is guided (ShowBorder), not all at once here.
    ReleaseRingPictures(0);
    const GamePlayController* sequencer = Sequencer();
    // A missing sequencer or shape counts as not the first shape and gets the general placement.
    const bool firstShape = sequencer && sequencer->nailData.nailSO && sequencer->nailData.nailSO->id == 1;
    if (Engine::Transform* layers = layerTrans.Get()) {
        layers->SetLocalPosition(firstShape ? LAYERS_FIRST_SHAPE_POS : LAYERS_POS);
        layers->SetLocalScale(firstShape ? LAYERS_FIRST_SHAPE_SCALE : LAYERS_SCALE);
    }
}

// Reads the colours DropColour left on the nail layers, has them composed into one picture, and
// puts it on layer 0. The colours must be gathered before the loop below resets them to white.
void MarbleController::DressNails() {
    if (!myData) return;
    // Each nail layer carries the colour its ring was given; made into one picture, the rims' layers
    // (the largest pictures of the game) are never held as textures.
    std::vector<Engine::Color> colours;
    for (std::size_t i = 0; i < myData->rims.size(); ++i) {
        const Engine::SpriteRenderer* layer = At(nailLayers, static_cast<int>(i));
        // A ring without a layer still adds an entry, so colour i keeps belonging to ring i.
        colours.push_back(layer ? layer->color() : Engine::Color::White());
    }
    const auto pattern = MarbleNails::Compose(patternId, *myData, colours);
    for (int i = 0; i < static_cast<int>(nailLayers.size()); ++i) {
        Engine::SpriteRenderer* layer = At(nailLayers, i);
        if (!layer) continue;
        // The one picture holds all the rings, so the other layers are emptied.
        layer->SetSprite(i == 0 ? pattern : nullptr);
        // The colours are in the picture already; a tint left on the layer would colour it a
        // second time.
        layer->SetColor(Engine::Color::White());
    }
}

// 0 until a pattern is loaded, which keeps the ring loops from running.
int MarbleController::ringCount() const { return myData ? static_cast<int>(myData->rims.size()) : 0; }

void MarbleController::HideAllBorder() {
    for (const auto& outline : borders) {
        Engine::SpriteRenderer* renderer = outline.Get();
        // The pulse is stopped before its outline is hidden, so it does not go on animating a
        // hidden picture.
        if (MarbleBorder* pulse = BorderOf(renderer)) pulse->StopFading();
        Engine::SetShown(renderer, false);
    }
}

// Does nothing for a ring the pattern lacks. Renderers the station lacks are skipped one by one,
// so the rest of the ring still gets its pictures.
void MarbleController::LoadRingPictures(int ring) {
    if (!myData || ring < 0 || ring >= ringCount()) return;
    const FullMarbleRim& rim = myData->rims[static_cast<std::size_t>(ring)];
    ShowPicture(At(highLayerRims, ring), rim.highLayer);
    ShowPicture(At(lowLayerRims, ring), rim.lowLayer);
    ShowPicture(At(borders, ring), rim.border);
    // The placeholder pulses in the shape the colour will take on the surface.
    if (MarbleRim* placeholder = At(rims, ring)) ShowPicture(placeholder->layer.Get(), rim.highLayer);
}

void MarbleController::ReleaseRingPictures(int fromRing) {
    const int count = static_cast<int>(nailLayers.size());
    // Covers every ring the station has room for, not just those of the new pattern, which may
    // have fewer.
    for (int i = std::max(0, fromRing); i < count; ++i)
        for (Engine::SpriteRenderer* r : {At(highLayerRims, i), At(lowLayerRims, i)})
            if (r) r->SetSprite(nullptr);
    ReleaseGuides(count);
}

// The bound is exclusive: 2 releases rings 0 and 1, while 0 or less releases none. The unused
// textures are unloaded in either case, after the sprites have let go of them.
void MarbleController::ReleaseGuides(int beforeRing) {
    for (int i = 0; i < beforeRing; ++i) {
        if (Engine::SpriteRenderer* outline = At(borders, i)) outline->SetSprite(nullptr);
        if (MarbleRim* placeholder = At(rims, i))
            if (Engine::SpriteRenderer* layer = placeholder->layer.Get()) layer->SetSprite(nullptr);
    }
    // What no renderer holds any more leaves the renderer now, not when the station goes.
    Engine::TextureCache::Get().UnloadUnused();
}

// Guides one ring and opens the colour list for it. Releasing up to borderId - 1 spares the
// previous outline: for ring 2, ring 0 lets its pictures go while ring 1 keeps its own and pulses
// along.
void MarbleController::ShowBorder(int borderId) {
    HideAllBorder();
    // Only the guided ring's outline and the one before it pulse: earlier outlines and placeholders
    // are never shown again.
    ReleaseGuides(borderId - 1);
    // Must come before the pulses start, as the guides have no picture until now.
    LoadRingPictures(borderId);
    if (MarbleBorder* pulse = BorderOf(At(borders, borderId))) pulse->StartFading();
    if (borderId > 0)
        if (MarbleBorder* pulse = BorderOf(At(borders, borderId - 1))) pulse->StartFading();
    if (MarbleRim* placeholder = At(rims, borderId)) placeholder->StartFading();
    // Opens the gate for colour taps and Done before the popup that sends them is requested.
    isWaitingForColor = true;
    if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->SpawnChooseMarbleColorsPopup();
}

// Tints the dropper's tip and slides it into view; nothing is committed. Taps are ignored while no
// ring is waiting, so a late one cannot disturb a drop in progress.
void MarbleController::OnTryMarbleColor(Engine::Color color) {
    if (!isWaitingForColor) return;
    if (Engine::SpriteRenderer* tip = topBrush.Get()) tip->SetColor(color);
    Engine::Transform* dropper = brush.Get();
    if (!dropper) return;
    Engine::Tween::Kill(dropper);
    // Returning to rest first gives each tap the same full slide, even when it interrupts the last
    // one.
    dropper->SetLocalPosition(DROPPER_REST);
    Engine::Tween::LocalMove(dropper, DROPPER_TRY, DROPPER_TRY_SECONDS);
}

// Undoes the pulses ShowBorder started: this ring's placeholder and outline, and the outline
// before it. Each is stopped before it is set to its default colour, or the running pulse could
// overwrite that colour.
void MarbleController::StopPulse(int ring) {
    if (MarbleRim* placeholder = At(rims, ring)) {
        placeholder->StopFading();
        placeholder->SetDefault();
    }
    if (MarbleBorder* pulse = BorderOf(At(borders, ring))) {
        pulse->StopFading();
        pulse->SetDefault();
    }
    if (ring > 0)
        if (MarbleBorder* pulse = BorderOf(At(borders, ring - 1))) {
            pulse->StopFading();
            pulse->SetDefault();
        }
}

void MarbleController::OnChooseMarbleColor(Engine::Color color) {
    // One colour per guided ring: until this ring's drop has spread and the next ring is guided,
    // another Done must not recolour the ring.
    if (!isWaitingForColor || !myData) return;
    // Closed before the signal, so a second Done finds the gate shut; the colour is also stored
    // first, because the waiting task reads it on resuming.
    isWaitingForColor = false;
    chosenColour = color;
    colourChosen.Notify();
}

void MarbleController::OnDisable() {
    // Limited to a guide this station put up, so that hiding the station does not close one shown
    // by something else.
    if (isGuiding)
        if (CoreUI::UIManager* ui = CoreUI::UIManager::Instance()) ui->HideGuide();
    isGuiding = false;
}

void MarbleController::DestroyThis() {
    // The object goes at the end of the frame; its hold on the clock goes now.
    StopAllTasks();
    // Called directly because the object outlives this call. It clears isGuiding, so a later
    // disable does not hide the guide a second time.
    OnDisable();
    isWaitingForColor = false;
    // Releasing memory swallows its own failures, and a destroy only queues the object.
    GameController::ReleaseMemory();
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace GamePlay
