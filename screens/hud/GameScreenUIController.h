/*
 * Declares the single point through which gameplay code reaches the widgets of its screen. The
 * widget pointers are filled from a template by the names registered in HudComponents.cpp, and the
 * methods forward to them. Init puts the screen into its starting state, so calls that show
 * something belong after it. The widget types are only forward declared, which keeps their headers
 * out of the files that include this one.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"

// Lives in the global namespace, unlike the other widgets, so it has to be declared outside
// CoreUI.
class StepsUIController;

namespace GamePlay {
class PowderPolishUIController;
class PowderUIController;
}  // namespace GamePlay

namespace Engine {
class GameObject;
class Text;
class UIImage;
}  // namespace Engine

namespace CoreUI {

class CongratsUIController;
class HandResultBanner;
class ProgressBarUIController;
class RequestBubbleUIController;
class SwipeGuideUIController;

// The gameplay screen over a customer's hand: the steps bar, the progress bar the stations fill,
// the request bubbles, the praise banner, the pointing hand and the two hints. The stations and the
// sequencer drive it; every element is optional, so a layout without one simply skips it.
class GameScreenUIController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;
    // Both the path Init loads into tempImg and the value it then stores as the progress icon.
    static constexpr const char* TUTORIAL_REQUEST_ICON = "ShapeRequestIcons/2.png";
    static constexpr Engine::Vec2 PROGRESS_HIDDEN_POS{65, 400};
    // Same height as the hidden position, 165 units further left.
    static constexpr Engine::Vec2 PROGRESS_SHOWN_POS{-100, 400};
    static constexpr float PROGRESS_SLIDE_SECONDS = 0.3f;

    StepsUIController* stepsUI = nullptr;
    ProgressBarUIController* progressBar = nullptr;
    CongratsUIController* congratsUI = nullptr;
    RequestBubbleUIController* requestShape = nullptr;
    RequestBubbleUIController* requestPowder = nullptr;
    // Serves both stencil and marble requests.
    RequestBubbleUIController* specialRequest = nullptr;
    RequestBubbleUIController* accessoryRequest = nullptr;
    GamePlay::PowderUIController* powderUI = nullptr;
    GamePlay::PowderPolishUIController* powderPolishUI = nullptr;
    SwipeGuideUIController* swipeGuideUI = nullptr;
    Engine::GameObject* infinityDrag = nullptr;
    // Target of the tutorial icon's load; when it is null, Init leaves the progress icon unset.
    Engine::UIImage* tempImg = nullptr;
    Engine::Text* doItAgain = nullptr;
    HandResultBanner* handResultUI = nullptr;

    void Init(int amountStep);
    void HideAllUI();

    void InitStepsUI(int amount);
    void NextStep();
    // Marks the current step but stays on it; NextStep marks it as well and then moves on.
    void OnStepComplete();
    void HideSteps();

    void InitProgressBar();
    void SetProgress(float value, bool isSliding, CallBack action = {});
    // duration is the time of the whole slide whatever the distance, whereas SetProgress scales
    // its time with the distance.
    void AutoSliding(float duration, CallBack action, bool isReset, float targetValue);
    void HideProgressBar();

    void ShowCongratsUI();
    void HideCongratsUI();

    void CheckAndShowRequestBubble();
    void ShowStencilRequest(int id);
    void ShowAccessoryRequest(int id);
    void ShowMarbleRequest(int id);
    void HideRequestBubble();

    void ShowPowderUI(const std::string& path);
    void HidePowderUI();
    void ShowPowderPolishUI(const std::string& path);
    void HidePowderPolishUI();

    void ShowSwipeGuideUI(float angleHand, float duration);
    void ShowSwipeGuideStencil();
    void ShowSwipeGuideRemoveStencil();
    void ShowSwipeGuideAccessory();
    void HideSwipeGuideUI();

    void ShowHandResultUI();

    void ShowInfinityDrag();
    void HideInfinityDrag();
    void ShowDoItAgain();
    void HideDoItAgain();

private:
    void PlaceSwipeGuide(Engine::Vec2 anchor, Engine::Vec2 position, float rotation, float angleHand, float duration);
};

}  // namespace CoreUI
