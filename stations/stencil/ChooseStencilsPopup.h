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

class StencilItem;

// The list of stencils that slides up under the hand. Each tap lays that sheet on at once; Done goes
// on to the colour, or, with no stencil tried, ends the customer's gameplay without one.
class ChooseStencilsPopup : public Engine::Behaviour {
public:
    static constexpr float PANEL_HEIGHT = 307;
    static constexpr Engine::Vec2 PANEL_HIDDEN{0, -570};
    static constexpr float SLIDE_SECONDS = 0.5f;

    Engine::Ref<Engine::RectTransform> layoutRect;
    Engine::Ref<Engine::Button> doneBtn;
    Engine::Ref<Engine::ScrollRect> myScroll;
    std::vector<Engine::Ref<StencilItem>> items;

    void Show();
    void ShowDoneButton();
    void HideDoneButton();
    void OnClickDoneButton();

protected:
    void Awake() override;
};

}  // namespace GamePlay
