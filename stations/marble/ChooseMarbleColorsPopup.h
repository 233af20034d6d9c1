#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace GamePlay {

class MarbleColorItem;

// The colours for one ring. It opens once per ring; taps preview a colour in the dropper, and Done
// (shown after the first tap) drops the colour last tapped.
class ChooseMarbleColorsPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 300;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::ScrollRect> colorScroll;
    Engine::Ref<Engine::Button> doneBtn;
    std::vector<Engine::Ref<MarbleColorItem>> items;
    Engine::Color tryColor;

    void Show();
    void OnTryColor(Engine::Color color);
    void OnClickDoneButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
