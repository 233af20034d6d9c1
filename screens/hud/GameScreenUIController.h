#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ui/GameScreenHud.h"
#include "core/ui/ScreenView.h"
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
class GameScreenUIController : public Engine::Behaviour, public GameScreenHud {
public:
    using CallBack = GameScreenHud::CallBack;
    static constexpr const char* TUTORIAL_REQUEST_ICON = "ShapeRequestIcons/2.png";
    static constexpr Engine::Vec2 PROGRESS_HIDDEN_POS{65, 400};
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
    // Phase ("working", or "hand result" once the ribbon's Next can be pressed), that button
    // ("HandResultUI/Banner/Next"), and the figures "steps", "step" (the one in progress) and
    // "progress" (the bar in percent, -1 while it is hidden).
    ScreenView View() const;

    void InitStepsUI(int amount);
    void NextStep() override;
    void OnStepComplete() override;
    void HideSteps();

    void InitProgressBar() override;
    void SetProgress(float value, bool isSliding, CallBack action = {}) override;
    void AutoSliding(float duration, CallBack action, bool isReset, float targetValue) override;
    void HideProgressBar() override;

    void ShowCongratsUI() override;
    void HideCongratsUI() override;

    void CheckAndShowRequestBubble();
    void ShowStencilRequest(int id) override;
    void ShowAccessoryRequest(int id) override;
    void ShowMarbleRequest(int id) override;
    void HideRequestBubble() override;

    void ShowPowderUI(const std::string& path) override;
    void HidePowderUI();
    void ShowPowderPolishUI(const std::string& path) override;
    void HidePowderPolishUI() override;

    void ShowSwipeGuideUI(float angleHand, float duration);
    void ShowSwipeGuideStencil() override;
    void ShowSwipeGuideRemoveStencil() override;
    void ShowSwipeGuideAccessory() override;
    void HideSwipeGuideUI() override;

    void ShowHandResultUI();

    void ShowInfinityDrag() override;
    void HideInfinityDrag() override;
    void ShowDoItAgain() override;
    void HideDoItAgain() override;

    // The hints laid over the hand (the pointing hands, "HOLD AND DRAG"): they guide the player and are
    // no part of her design, so the photograph of the finished hand leaves them out.
    std::vector<Engine::GameObject*> Guides() const;

private:
    void PlaceSwipeGuide(Engine::Vec2 anchor, Engine::Vec2 position, float rotation, float angleHand, float duration);
};

}  // namespace CoreUI
