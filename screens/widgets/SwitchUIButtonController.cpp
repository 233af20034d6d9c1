/*
 * Flips isOn on a tap and lets the matching event do the rest. SetData draws the given state at
 * once and fills both events with listeners that slide the switch and then call the owner's
 * function; until it has run, a tap changes isOn but slides nothing. The knob and the fill are
 * tweened separately, each timed from its own distance.
 */
#include "screens/widgets/SwitchUIButtonController.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace CoreUI {

void SwitchUIButtonController::Awake() {
    if (Engine::Button* button = gameObject()->GetComponent<Engine::Button>()) {
        button->onClick().RemoveAllListeners();
        Engine::Ref<SwitchUIButtonController> self(this);
        button->onClick().AddListener([self] {
            if (SwitchUIButtonController* s = self.Get()) s->Toggle();
        });
    }
    // The slider's width turns its 0 to 1 value into units for Slide; left at 0, it gives the fill
    // a slide time of 0.
    if (slider)
        if (const Engine::RectTransform* rt = slider->gameObject()->transformAs<Engine::RectTransform>())
            sliderWid = rt->rect().width;
}

void SwitchUIButtonController::Toggle() {
    const bool wasOn = isOn;
    // Flipped before the event, so listeners already see the new state.
    isOn = !isOn;
    if (wasOn)
        turnOffEvent.Invoke();
    else
        turnOnEvent.Invoke();
}

void SwitchUIButtonController::SetData(bool on, CallBack turnOnAct, CallBack turnOffAct) {
    isOn = on;
    if (isOn)
        TurnedOnSwitch();
    else
        TurnedOffSwitch();
    // A second SetData replaces the functions; without this, one tap would run the old ones too.
    turnOnEvent.RemoveAllListeners();
    turnOffEvent.RemoveAllListeners();
    Engine::Ref<SwitchUIButtonController> self(this);
    turnOnEvent.AddListener([self, act = std::move(turnOnAct)] {
        if (SwitchUIButtonController* s = self.Get()) s->TurningOn();
        if (act) act();
    });
    turnOffEvent.AddListener([self, act = std::move(turnOffAct)] {
        if (SwitchUIButtonController* s = self.Get()) s->TurningOff();
        if (act) act();
    });
}

void SwitchUIButtonController::ShowLabels(bool on) {
    if (onTxt) onTxt->SetActive(on);
    if (offTxt) offTxt->SetActive(!on);
}

void SwitchUIButtonController::TurnedOnSwitch() {
    if (slider) slider->SetValueWithoutNotify(1);
    ShowLabels(true);
    if (switchRect) switchRect->SetAnchoredPosition(turnOnPos);
}

void SwitchUIButtonController::TurnedOffSwitch() {
    if (slider) slider->SetValueWithoutNotify(0);
    ShowLabels(false);
    if (switchRect) switchRect->SetAnchoredPosition(turnOffPos);
}

// At 0.0012 seconds per unit a knob 50 units away takes 0.06 seconds. A fill going from 0.25 to 1
// on an 80-unit slider covers 60 units in 0.072.
void SwitchUIButtonController::Slide(Engine::Vec2 knobTarget, float fillTarget) {
    const float secondsPerUnit = TRUE_DURATION / TRUE_DISTANCE;
    if (switchRect) {
        // The old slide is dropped first, and the time is then worked out from where the knob
        // stands.
        Engine::Tween::Kill(switchRect);
        const Engine::Vec2 from = switchRect->anchoredPosition();
        const float distance = std::hypot(knobTarget.x - from.x, knobTarget.y - from.y);
        Engine::Tween::AnchorPos(switchRect, knobTarget, distance * secondsPerUnit);
    }
    if (slider) {
        Engine::Tween::Kill(slider);
        const float travel = std::abs(fillTarget - slider->value()) * sliderWid;
        Engine::Tween::Value(slider, fillTarget, travel * secondsPerUnit);
    }
}

void SwitchUIButtonController::TurningOn() {
    ShowLabels(true);
    Slide(turnOnPos, 1);
}

void SwitchUIButtonController::TurningOff() {
    ShowLabels(false);
    Slide(turnOffPos, 0);
}

}  // namespace CoreUI
