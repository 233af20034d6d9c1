/*
 * Drives the widgets laid over the customer's hand by passing each call on to the widget
 * concerned, or doing nothing when its pointer is null. Init clears the screen and then brings up
 * the steps and the progress bar; after that the stations fill the bar, move the steps on and
 * raise bubbles, hints and praise. The customer's request is read from GameController at each
 * bubble check, and Init writes the tutorial customer's progress back there. View reads its
 * figures from the widgets themselves, so there is no second copy of the state to keep in step.
 */
#include "screens/hud/GameScreenUIController.h"

#include <cmath>

#include "core/data/CustomerRequestType.h"
#include "core/database/DataBaseManager.h"
#include "core/database/Tutorial.h"
#include "core/game/GameController.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "screens/hud/CongratsUIController.h"
#include "screens/hud/HandResultBanner.h"
#include "screens/hud/ProgressBarUIController.h"
#include "screens/hud/RequestBubbleUIController.h"
#include "screens/hud/RequestIcon.h"
#include "screens/hud/StepsUIController.h"
#include "screens/hud/SwipeGuideUIController.h"
#include "stations/polish/PowderPolishUIController.h"
#include "stations/polish/PowderUIController.h"

namespace CoreUI {

namespace {
// For widgets that are hidden by switching off their whole object. The template calls gameObject()
// on C, so the full type must be included here; a forward declaration is not enough.
template <class C>
void Hide(C* element) {
    if (element) element->gameObject()->SetActive(false);
}
}  // namespace

// HideAllUI has to come first: it also switches off the steps and the progress bar, so running it
// after InitProgressBar would take the bar away again.
void GameScreenUIController::Init(int amountStep) {
    HideAllUI();
    gameObject()->SetActive(true);
    InitStepsUI(amountStep);
    InitProgressBar();

    // The tutorial customer comes without the home screen, so her grading shows progress towards
    // the round shape from here.
    const DataCore::DataBaseManager* db = DataCore::DataBaseManager::Instance();
    GameController* game = GameController::Instance();
    // Once the tutorial step is done, lastProgressData is left exactly as it was found.
    if (!db || !game || DataCore::Tutorial::IsDone(*db, DataCore::TutorialStep::TutorialCustomer)) return;
    game->lastProgressData.type = GamePlay::CustomerRequestType::Shape;
    game->lastProgressData.value = 0;
    if (!tempImg) return;
    // Type and value are set at once, but the icon path is recorded only when the picture has
    // loaded. The callback may run later, so it captures nothing and asks for the controller
    // again.
    game->LoadImageStreamingAssets(tempImg, TUTORIAL_REQUEST_ICON, [] {
        if (GameController* g = GameController::Instance()) g->lastProgressData.icon = TUTORIAL_REQUEST_ICON;
    });
}

void GameScreenUIController::HideAllUI() {
    if (handResultUI) handResultUI->Hide();
    HideSteps();
    HideProgressBar();
    HideCongratsUI();
    HideRequestBubble();
    HidePowderUI();
    HidePowderPolishUI();
    HideSwipeGuideUI();
    HideInfinityDrag();
    HideDoItAgain();
}

void GameScreenUIController::InitStepsUI(int amount) {
    if (stepsUI) stepsUI->Init(amount);
}
void GameScreenUIController::NextStep() {
    if (stepsUI) stepsUI->NextStep();
}
void GameScreenUIController::OnStepComplete() {
    if (stepsUI) stepsUI->OnStepComplete();
}
void GameScreenUIController::HideSteps() { Hide(stepsUI); }

// Empties the bar and slides it in from the side, from x 65 to x -100 at a constant y of 400. A
// slide still running from an earlier call is killed first, since it would go on moving the bar
// after its position was reset. A bar whose transform is no RectTransform is still emptied and
// shown, just without the slide.
void GameScreenUIController::InitProgressBar() {
    if (!progressBar) return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(progressBar->transform());
    if (rect) Engine::Tween::Kill(rect);
    progressBar->SetProgress(0, false);
    if (rect) rect->SetAnchoredPosition(PROGRESS_HIDDEN_POS);
    progressBar->gameObject()->SetActive(true);
    if (rect) Engine::Tween::AnchorPos(rect, PROGRESS_SHOWN_POS, PROGRESS_SLIDE_SECONDS);
}

void GameScreenUIController::SetProgress(float value, bool isSliding, CallBack action) {
    if (progressBar) progressBar->SetProgress(value, isSliding, std::move(action), -1);
}

void GameScreenUIController::AutoSliding(float duration, CallBack action, bool isReset, float targetValue) {
    if (progressBar) progressBar->AutoSliding(duration, std::move(action), isReset, targetValue);
}

void GameScreenUIController::HideProgressBar() { Hide(progressBar); }

void GameScreenUIController::ShowCongratsUI() {
    if (congratsUI) congratsUI->Show();
}
void GameScreenUIController::HideCongratsUI() {
    if (congratsUI) congratsUI->Hide();
}

// Handles only shape and colour requests, each in its own bubble. Stencil, accessory and marble
// requests end in the last branch, which hides all four bubbles; theirs are raised by the separate
// Show...Request calls.
void GameScreenUIController::CheckAndShowRequestBubble() {
    const GameController* game = GameController::Instance();
    if (!game) return;
    const GamePlay::CustomerRequestData request = game->customerData.request;
    // Ids count from 1, so zero or less means that there is no request to show.
    if (request.id <= 0) {
        HideRequestBubble();
        return;
    }
    if (request.type == GamePlay::CustomerRequestType::Shape && requestShape) {
        requestShape->Show(RequestIcon::Of(request).path);
    } else if (request.type == GamePlay::CustomerRequestType::Color && requestPowder) {
        requestPowder->Show(RequestIcon::Of(request).path);
    } else {
        HideRequestBubble();
    }
}

void GameScreenUIController::ShowStencilRequest(int id) {
    if (specialRequest) specialRequest->ShowStencil(id);
}
void GameScreenUIController::ShowAccessoryRequest(int id) {
    if (accessoryRequest) accessoryRequest->ShowAccessory(id);
}
void GameScreenUIController::ShowMarbleRequest(int id) {
    if (specialRequest) specialRequest->ShowMarble(id);
}

void GameScreenUIController::HideRequestBubble() {
    for (RequestBubbleUIController* bubble : {requestShape, requestPowder, specialRequest, accessoryRequest})
        if (bubble) bubble->Hide();
}

void GameScreenUIController::ShowPowderUI(const std::string& path) {
    if (powderUI) powderUI->Show(path);
}
void GameScreenUIController::HidePowderUI() { Hide(powderUI); }
void GameScreenUIController::ShowPowderPolishUI(const std::string& path) {
    if (powderPolishUI) powderPolishUI->Show(path);
}
void GameScreenUIController::HidePowderPolishUI() { Hide(powderPolishUI); }

void GameScreenUIController::ShowSwipeGuideUI(float angleHand, float duration) {
    if (swipeGuideUI) swipeGuideUI->Show(angleHand, duration);
}

// Setting both anchors to the same point keeps the frame from stretching with its parent and makes
// position an offset from that point. The rotation turns the whole frame, while angleHand goes to
// the guide's own Show. If the transform is no RectTransform, the guide is shown wherever it
// already stands.
void GameScreenUIController::PlaceSwipeGuide(Engine::Vec2 anchor, Engine::Vec2 position, float rotation,
                                             float angleHand, float duration) {
    if (!swipeGuideUI) return;
    if (auto* frame = dynamic_cast<Engine::RectTransform*>(swipeGuideUI->transform())) {
        frame->SetAnchorMin(anchor);
        frame->SetAnchorMax(anchor);
        frame->SetAnchoredPosition(position);
        frame->SetLocalEulerAngles({0, 0, rotation});
    }
    swipeGuideUI->Show(angleHand, duration);
}

// Anchor {1, 0.5} is the middle of the right edge, so x -238 lies 238 units in from that edge
// whatever the screen's width. The accessory guide below is measured from the centre instead. The
// last argument of each is the duration.
void GameScreenUIController::ShowSwipeGuideStencil() { PlaceSwipeGuide({1, 0.5f}, {-238, 205}, 0, 0, 1); }
void GameScreenUIController::ShowSwipeGuideRemoveStencil() { PlaceSwipeGuide({1, 0.5f}, {-290, 355}, 35, -10, 1); }
void GameScreenUIController::ShowSwipeGuideAccessory() { PlaceSwipeGuide({0.5f, 0.5f}, {67, 187}, -50, 60, 1); }

void GameScreenUIController::HideSwipeGuideUI() {
    if (swipeGuideUI) swipeGuideUI->Hide();
}

void GameScreenUIController::ShowInfinityDrag() {
    if (infinityDrag) infinityDrag->SetActive(true);
}
void GameScreenUIController::HideInfinityDrag() {
    if (infinityDrag) infinityDrag->SetActive(false);
}
// Returns hints that are hidden at the moment as well, so the caller must check their state if it
// matters. Missing ones are left out, so no entry is null, and the objects stay owned by the
// scene.
std::vector<Engine::GameObject*> GameScreenUIController::Guides() const {
    std::vector<Engine::GameObject*> guides;
    if (swipeGuideUI) guides.push_back(swipeGuideUI->gameObject());
    if (infinityDrag) guides.push_back(infinityDrag);
    return guides;
}
void GameScreenUIController::ShowDoItAgain() {
    if (doItAgain) doItAgain->gameObject()->SetActive(true);
}
void GameScreenUIController::HideDoItAgain() { Hide(doItAgain); }

}  // namespace CoreUI

namespace CoreUI {

void GameScreenUIController::ShowHandResultUI() {
    if (handResultUI) handResultUI->Show();
}

ScreenView GameScreenUIController::View() const {
    ScreenView view;
    view.name = "GameScreen";
    view.buttons = {ButtonView::Of("HandResultUI/Banner/Next", handResultUI ? handResultUI->nextButton() : nullptr)};
    // front() is valid because the list was given its one entry just above, even when there is no
    // banner.
    view.phase = view.buttons.front().usable ? "hand result" : "working";
    // activeInHierarchy also counts a bar as hidden when a parent is switched off. A hidden bar
    // gives -1, which keeps it apart from an empty one at 0; a shown bar at 0.456 is rounded to
    // 46.
    const Engine::Slider* bar =
        progressBar && progressBar->gameObject()->activeInHierarchy() ? progressBar->progress : nullptr;
    view.figures = {
        {"steps", stepsUI ? stepsUI->amountStep : 0},
        {"step", stepsUI ? stepsUI->stepId : 0},
        {"progress", bar ? static_cast<int>(std::lround(bar->value() * 100)) : -1},
    };
    return view;
}

}  // namespace CoreUI
