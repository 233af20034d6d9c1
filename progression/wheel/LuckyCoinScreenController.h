#pragma once
#include "core/ui/ScreenView.h"
#include "engine/object/Behaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace CoreUI {

// The coins a spin of the wheel won (already credited by the wheel), and the choice that follows:
// another spin for a rewarded advertisement, or on to the new-day furniture shop or the home screen.
class LuckyCoinScreenController : public Engine::Behaviour {
public:
    static constexpr float HOME_TRANSITION_SECONDS = 0.5f;

    Engine::Text* coinTxt = nullptr;
    Engine::Button* spinBtn = nullptr;
    Engine::Button* skipBtn = nullptr;

    void Init(int value);
    void OnClickSpinButton();
    void OnClickSkipButton();

    int amount() const { return shownAmount; }
    bool waitingForAd() const { return waitingAd; }
    bool isLeaving() const { return leaving; }
    ScreenView View() const;

protected:
    void Awake() override;

private:
    void SetButtonsInteractable(bool value);

    int shownAmount = 0;
    bool waitingAd = false;
    bool leaving = false;
};

}  // namespace CoreUI
