#pragma once
#include <functional>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class GameObject;
class RectTransform;
class Slider;
class UIImage;
}  // namespace Engine

namespace CoreUI {

// An on/off switch: a tap flips the state and reports it; the knob and the coloured fill behind it
// then slide at one constant speed, so a second tap mid-way turns back from where they are.
class SwitchUIButtonController : public Engine::Behaviour {
public:
    using CallBack = std::function<void()>;

    Engine::RectTransform* switchRect = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Vec2 turnOnPos;
    Engine::Vec2 turnOffPos;
    Engine::UIImage* switchImg = nullptr;
    Engine::GameObject* onTxt = nullptr;
    Engine::GameObject* offTxt = nullptr;
    Engine::UIEvent<> turnOnEvent;
    Engine::UIEvent<> turnOffEvent;
    bool isOn = false;
    float sliderWid = 0;
    // The knob travels TRUE_DISTANCE units in TRUE_DURATION seconds, whatever the distance left.
    const float TRUE_DISTANCE = 100;
    const float TRUE_DURATION = 0.12f;

    void SetData(bool on, CallBack turnOnAct, CallBack turnOffAct);
    void TurnedOnSwitch();
    void TurnedOffSwitch();
    void TurningOn();
    void TurningOff();
    // What a tap does.
    void Toggle();

protected:
    void Awake() override;

private:
    void ShowLabels(bool on);
    void Slide(Engine::Vec2 knobTarget, float fillTarget);
};

}  // namespace CoreUI
